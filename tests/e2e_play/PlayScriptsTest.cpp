// PlayScriptsTest.cpp: every play script under tests/e2e/ runs to its end on the real binary and
// writes the screenshots and dumps it asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> scripts() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(fs::path(VORLEN_SOURCE_DIR) / "tests" / "e2e")) {
        if (entry.path().extension() == ".script") out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PlayScripts, EveryScriptRunsToItsEnd) {
    const auto all = scripts();
    for (const auto& path : all) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const auto run = e2e::runScript(text.str(), {"--host", "silent", "--seed", "3"});
        EXPECT_EQ(run.status, 0) << run.err;
        // Every file the script asked for exists and is not empty.
        const std::regex output(R"(^\s*(screenshot|dump)\s+(\S+))");
        std::istringstream lines(text.str());
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, output)) continue;
            const fs::path file = fs::path(run.dir) / m[2].str();
            EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 0) << file;
        }
    }
}

}  // namespace
