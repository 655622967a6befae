// ScriptLinesTest.cpp: play-script lines on the real binary that a tester got wrong or a hostile
// script holds: each bad line stops the run before anything plays, with status 2 and a message
// naming the line; a byte-order mark is no bad line; a malformed host line is logged once, short.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/E2eSupport.h"

namespace {

struct BadLine {
    const char* name;
    const char* line;
    const char* reason;  // how the message starts
};

void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << bad.line;
}

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, StopsTheRunWithTwoAndSaysWhy) {
    const std::string line = GetParam().line;
    const auto run = e2e::runScript("dump first.json\n" + line + "\n");
    EXPECT_EQ(run.status, 2) << run.err;
    const size_t said = run.err.find(": line 2: " + std::string(GetParam().reason));
    EXPECT_NE(said, std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": " + line + "\n", said), std::string::npos) << "the line is not quoted: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(run.dir + "/first.json")) << "the script ran before its bad line was found";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLine,
    ::testing::Values(
        BadLine{"FramesBeyondADay", "frames 5184001", "frames needs one whole number, at most 5184000"},
        BadLine{"WaitBeyondADay", "wait 86400.1", "wait needs one number of seconds, at most 86400"},
        BadLine{"NoSuchKey", "key NoSuchKey",
                "unknown key 'NoSuchKey' (keys are named as SDL names them: N, 7, F11, Escape, Return, Space, Left, "
                "with Ctrl+ before one for Control held)"},
        BadLine{"ControlWithNoSuchKey", "key Ctrl+Nope", "unknown key 'Nope'"},
        BadLine{"LowerCaseLetter", "key n", "unknown key 'n'"},
        BadLine{"NoFunctionKeyThatHigh", "key F25", "unknown key 'F25'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLines, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const auto run = e2e::runScript("\xEF\xBB\xBFwait 1\nkey F1\nwait 1\ndump help.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(e2e::readJson(run.dir + "/help.json").is_object());
}

// A message of a few hundred kilobytes once filled the log twice over: the trace and the drop.
TEST(ScriptLines, AMalformedHostLineIsLoggedOnceByItsFirst200Bytes) {
    std::string message = R"({"calling_method_name":"rewardWasHanded","calling_method_params":{"note":")";
    while (message.size() < 300) message += "abcdefghij";
    const auto run = e2e::runScript("wait 5\nhost " + message + "\nframes 2\n", {"--host", "silent"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.err);
    std::string line, naming;
    size_t named = 0;
    while (std::getline(lines, line)) {
        if (line.find(message.substr(0, 60)) == std::string::npos) continue;
        ++named;
        naming = line;
    }
    EXPECT_EQ(named, 1u) << run.err;
    EXPECT_EQ(naming.rfind("host message dropped: not JSON (", 0), 0u) << naming;
    const std::string shown = "): " + message.substr(0, 200) + "... (" + std::to_string(message.size()) + " bytes)";
    ASSERT_GE(naming.size(), shown.size());
    EXPECT_EQ(naming.substr(naming.size() - shown.size()), shown);
    EXPECT_LT(naming.size(), 500u) << "the reason quotes the message again: " << naming;
}

}  // namespace
