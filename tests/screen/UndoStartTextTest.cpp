// UndoStartTextTest.cpp: the refill period's start as the settings store it, read and written as
// UTC text, and read back as the undo budget takes it.
#include <gtest/gtest.h>

#include <string>

#include "screen/UndoStartText.h"
#include "support/ParamNames.h"

namespace {

using screen::formatStart;
using screen::parseStartSeconds;

// Checks the conversion between UTC text and seconds since 1970 in both directions, and the
// refusal of text that is not a complete, valid date and time. Parsing yields seconds while
// formatting takes the finer unit of the undo budget, so this factor joins the two in the round
// trip. The last tests cover the calendar arithmetic underneath and the reading of a stored value,
// which may be absent, unreadable or good.
constexpr int64_t kSecond = rules::UndoBudget::kNanosPerSecond;

struct TextCase {
    const char* text;
    int64_t seconds;
};

class UndoStartTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(UndoStartTextTest, ParsesAndFormatsUtc) {
    const auto seconds = parseStartSeconds(GetParam().text);
    // Stops here on a refusal, since reading the value of an empty optional is undefined.
    ASSERT_TRUE(seconds.has_value());
    EXPECT_EQ(*seconds, GetParam().seconds);
    EXPECT_EQ(formatStart(*seconds * kSecond), GetParam().text);
}

// The dates sit on calendar edges: the epoch itself, the day after a leap day in a century year,
// the last second of another leap day (one more gives 1709251200, the first of March), and a date
// before 1970, whose count is negative.
INSTANTIATE_TEST_SUITE_P(Texts, UndoStartTextTest,
                         ::testing::Values(TextCase{"1970-01-01 00:00:00", 0},
                                           TextCase{"2000-03-01 00:00:00", 951868800},
                                           TextCase{"2024-02-29 23:59:59", 1709251199},
                                           TextCase{"2023-11-14 22:13:20", 1700000000},
                                           TextCase{"1900-01-01 00:00:00", -2208988800}),
                         [](const auto& info) { return testsupport::testName(info.param.text); });

class UndoStartBadTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UndoStartBadTextTest, IsRefused) {
    EXPECT_FALSE(parseStartSeconds(GetParam()).has_value());
}

// Near misses beside plain nonsense: month 13, a trailing letter, a missing time, hour 25 and a
// five-digit year.
INSTANTIATE_TEST_SUITE_P(Texts, UndoStartBadTextTest,
                         ::testing::Values("", "garbage", "2024-13-01 00:00:00", "2024-01-01 00:00:00x", "2024-01-01",
                                           "2024-01-01 25:00:00", "12345-01-01 00:00:00"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string text = info.param;
                             // GoogleTest does not accept an empty test name, so the empty text
                             // gets a word of its own.
                             return text.empty() ? std::string("empty") : testsupport::testName(text);
                         });

TEST(MyTimegm, NormalisesFieldsOutOfRange) {
    std::tm tm{};
    // Years count from 1900, so this is 2023; month 12 then carries into January 2024, and day 0
    // steps back to 31 December 2023.
    tm.tm_year = 123;
    tm.tm_mon = 12;                                 // the January after
    tm.tm_mday = 0;                                 // the last day of the month before
    EXPECT_EQ(screen::my_timegm(&tm), 1703980800);  // 2023-12-31 00:00:00
}

TEST(StoredStartText, EmptyIsNothingStoredAndNonsenseIsUnreadable) {
    EXPECT_FALSE(screen::readStoredStart("").present);
    const auto nonsense = screen::readStoredStart("yesterday at noon");
    // Unreadable text still counts as present, which keeps it apart from a setting that was never
    // stored.
    EXPECT_TRUE(nonsense.present);
    EXPECT_FALSE(nonsense.seconds.has_value());
    const auto read = screen::readStoredStart("2023-11-14 22:13:20");
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.seconds, 1700000000);
}

}  // namespace
