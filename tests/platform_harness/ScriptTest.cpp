// ScriptTest.cpp: the lines the play-script parser takes at the edges of what it refuses: a day of
// frames, and the key names the desktop and the browser hand the application.
#include <gtest/gtest.h>

#include <string>

#include "platform/harness/Script.h"

namespace {

using platform::harness::parseScript;

class AcceptedLine : public ::testing::TestWithParam<const char*> {};

TEST_P(AcceptedLine, Parses) {
    std::string error;
    const auto commands = parseScript(GetParam(), error);
    ASSERT_TRUE(commands.has_value()) << error;
    EXPECT_EQ(commands->size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Edges, AcceptedLine,
                         ::testing::Values("frames 5184000", "wait 86400", "key N", "key 7", "key F1", "key F11",
                                           "key F24", "key Escape", "key Return", "key Space", "key Left", "key /",
                                           "key Ctrl+Z", "key Backspace",
                                           "\xEF\xBB\xBF"
                                           "frames 1"));

// An invisible character would otherwise make a message that shows nothing wrong.
TEST(Script, AnUnknownCommandShowsItsInvisibleBytes) {
    std::string error;
    EXPECT_FALSE(parseScript("frames 1\n\xEF\xBB\xBF"
                             "frames 1\n",
                             error)
                     .has_value());
    EXPECT_EQ(error,
              "line 2: unknown command '\\xEF\\xBB\\xBFframes': \xEF\xBB\xBF"
              "frames 1")
        << error;
    EXPECT_FALSE(parseScript("wa\xC2\xA0it 1\n", error).has_value());
    EXPECT_EQ(error.rfind("line 1: unknown command 'wa\\xC2\\xA0it'", 0), 0u) << error;
}

TEST(Script, WaitAndFramesCountTheSameDay) {
    std::string error;
    const auto commands = parseScript("wait 86400\nframes 5184000\n", error);
    ASSERT_TRUE(commands.has_value()) << error;
    EXPECT_EQ(platform::harness::framesForSeconds((*commands)[0].seconds), (*commands)[1].count);
}

}  // namespace
