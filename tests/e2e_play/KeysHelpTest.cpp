// KeysHelpTest.cpp: the keys that --help lists, from the game screen's table of views, are the keys
// README's table lists, in the same order.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/E2eSupport.h"

namespace {

// The first column of README's table under "Keys:".
std::vector<std::string> readmeKeys() {
    std::ifstream readme(std::string(VORLEN_SOURCE_DIR) + "/README.md");
    std::vector<std::string> keys;
    std::string line;
    bool inTable = false;
    const std::regex row(R"(^\| ([^|]+?) \| [^|]+ \|$)");
    while (std::getline(readme, line)) {
        if (line.find("Keys:") != std::string::npos) inTable = true;
        if (!inTable) continue;
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            if (m[1] != "key" && m[1].str().find("---") == std::string::npos) keys.push_back(m[1]);
        } else if (!keys.empty()) {
            break;
        }
    }
    return keys;
}

// The keys column of the "Keys:" lines of --help.
std::vector<std::string> helpKeys(const std::string& help) {
    std::istringstream lines(help.substr(help.find("Keys:")));
    std::vector<std::string> keys;
    std::string line;
    std::getline(lines, line);
    const std::regex row(R"(^  (\S.*?)  +\S.*$)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) break;
        keys.push_back(m[1]);
    }
    return keys;
}

TEST(KeysHelp, ReadmeListsTheKeysThatHelpLists) {
    const auto help = e2e::runScript("", {"--help"});
    ASSERT_EQ(help.status, 0);
    ASSERT_NE(help.out.find("Keys:"), std::string::npos) << help.out;
    const std::vector<std::string> listed = helpKeys(help.out);
    EXPECT_EQ(listed.size(), 8u) << help.out;
    EXPECT_EQ(readmeKeys(), listed);
}

}  // namespace
