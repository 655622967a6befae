// FuzzFindingTest.cpp: inputs the fuzzers found that broke a parser, kept as ordinary tests: each is
// now refused with a reason, without a crash or undefined behaviour.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/BMFont.h"
#include "platform/harness/Script.h"

namespace {

struct FontFinding {
    const char* name;
    std::string text;
    const char* reason;
};

class FontFindingTest : public ::testing::TestWithParam<FontFinding> {};

// A page id sizes the page table: a huge one took all the memory before it was refused.
TEST_P(FontFindingTest, IsRefusedWithAReason) {
    platform::BMFont font;
    std::string error;
    EXPECT_FALSE(font.parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontFindingTest,
    ::testing::Values(FontFinding{"HugePageIdWithoutCommon", "info face=x\npage id=999999991 file=\"a.png\"\n",
                                  "page id=999999991 is beyond the 256 pages allowed"},
                      FontFinding{"HugePageIdWithinHugeCount",
                                  "common lineHeight=20 base=16 pages=2000000000\npage id=1999999999 file=a\n",
                                  "page id=1999999999 is beyond the 256 pages allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScriptFinding {
    const char* name;
    std::string text;
    const char* error;
};

class ScriptFindingTest : public ::testing::TestWithParam<ScriptFinding> {};

// A count too large for the frame counter was converted regardless (undefined behaviour).
TEST_P(ScriptFindingTest, IsRefusedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(platform::harness::parseScript(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFindingTest,
                         ::testing::Values(ScriptFinding{"HugeFrameCount",
                                                         "wait 1\nframes 77777777777777777777777777777\n",
                                                         "line 2: frames needs one whole number, at most 5184000"},
                                           ScriptFinding{"HugeWait", "wait 1e300\n",
                                                         "line 1: wait needs one number of seconds, at most 86400"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
