// FloatTextTest.cpp: float text written shortest and read back exactly, and the reader's
// from_chars-like answers on partial, malformed and out-of-range numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/FloatText.h"

namespace platform_core_tests {
namespace {

// Checks shortestFloatText and parseFloat against fixed cases and against each other. parseFloat
// takes a begin and an end pointer, stores the value through its last argument and returns a
// position and an error code. On success the position is just past the number, on text that is no
// number it stays at the start, and on a range error it is past the number although the value is
// left alone.
TEST(FloatTextTest, WritesTheShortestTextThatReadsBackTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c : {Case{0.3f, "0.3"}, Case{1.f, "1"}, Case{0.f, "0"}, Case{-2.5f, "-2.5"}, Case{100.f, "100"},
                         Case{1e20f, "1e+20"}, Case{0.1f + 0.2f, "0.3"}}) {
        EXPECT_EQ(platform::shortestFloatText(c.value), c.text) << c.value;
    }
    // Values that need all nine digits still come back exactly.
    for (const float v : {0.1f + 0.7f, 16777217.f, 3.4028235e38f, 1.17549435e-38f, 1e-45f}) {
        // The list includes the edges of the type: the largest float, the smallest normal and the
        // smallest subnormal. 16777217 is 2^24 + 1, which a float stores as 16777216.
        const std::string text = platform::shortestFloatText(v);
        float back = 0;
        ASSERT_EQ(platform::parseFloat(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
        EXPECT_EQ(back, v) << text;
    }
    // NaN equals nothing, itself included, so only its text can be compared.
    EXPECT_EQ(platform::shortestFloatText(std::nanf("")), "nan");
}

TEST(FloatTextTest, ReadsANumberAtTheStartAndStopsWhereItEnds) {
    struct Case {
        const char* text;
        float value;
        size_t consumed;
    };
    for (const Case c : {Case{"12", 12.f, 2}, Case{"-0.5,3", -0.5f, 4}, Case{".25}", 0.25f, 3}, Case{"7.", 7.f, 2},
                         Case{"1e3x", 1000.f, 3}, Case{"2E-2", 0.02f, 4}, Case{"1e", 1.f, 1}, Case{"1e+", 1.f, 1},
                         Case{"3.5e+1}", 35.f, 6}}) {
        const std::string text = c.text;
        float out = -1;
        const auto result = platform::parseFloat(text.data(), text.data() + text.size(), out);
        EXPECT_EQ(result.ec, std::errc()) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        // An exponent without digits is not part of the number: "1e" and "1e+" both give 1 with
        // one character consumed, while "3.5e+1}" takes six and gives 35.
        EXPECT_EQ(static_cast<size_t>(result.ptr - text.data()), c.consumed) << c.text;
    }
}

TEST(FloatTextTest, RejectsWhatIsNoDecimalNumberAndLeavesTheValueAlone) {
    // Blanks, a plus sign, hexadecimal and words: from_chars takes none of them either.
    for (const char* text : {"", "-", ".", "x1", " 1", "+1", "-.", "e5", "0x1p3", "inf", "nan"}) {
        const std::string s = text;
        // 42 appears in none of the inputs, so finding it afterwards proves that nothing was
        // stored.
        float out = 42.f;
        const auto result = platform::parseFloat(s.data(), s.data() + s.size(), out);
        if (s == "0x1p3") {
            // The "0" is a number; the reader stops at the "x".
            EXPECT_EQ(result.ec, std::errc());
            EXPECT_EQ(result.ptr, s.data() + 1);
            continue;
        }
        EXPECT_EQ(result.ec, std::errc::invalid_argument) << '"' << text << '"';
        EXPECT_EQ(result.ptr, s.data()) << text;
        EXPECT_EQ(out, 42.f) << text;
    }
}

TEST(FloatTextTest, ReportsNumbersOutsideTheFloatRange) {
    for (const char* text : {"1e39", "-1e39", "1e-50"}) {
        const std::string s = text;
        float out = 42.f;
        const auto result = platform::parseFloat(s.data(), s.data() + s.size(), out);
        EXPECT_EQ(result.ec, std::errc::result_out_of_range) << text;
        // The position moves past the whole number even though it does not fit, so a caller can
        // tell this from text that is no number and carry on after it.
        EXPECT_EQ(result.ptr, s.data() + s.size()) << text;
        EXPECT_EQ(out, 42.f) << text;
    }
}

TEST(FloatTextTest, ReadsOnlyUpToTheEndItIsGiven) {
    const std::string text = "12345";
    float out = 0;
    // More digits follow the given end, so a reader that ran on to the terminating zero would
    // return 12345.
    const auto result = platform::parseFloat(text.data(), text.data() + 2, out);
    EXPECT_EQ(result.ec, std::errc());
    EXPECT_EQ(out, 12.f);
}

}  // namespace
}  // namespace platform_core_tests
