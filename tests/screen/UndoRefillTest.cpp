// UndoRefillTest.cpp: the wall-clock refill of the undo budget on the game screen, and the period
// arithmetic it shares with the undo view.
#include "ScreenTest.h"
#include "persistence/Settings.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "screen/UndoRefill.h"

namespace {

using screen::UndoRefill;

// A screen fixture with trace lines on and captured.
template <typename Base>
class Traced : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        platform::logging::setTracing(true);
    }
    void TearDown() override {
        platform::logging::setTracing(false);
        Base::TearDown();
    }
    platform::LogCapture log;
};

class UndoRefillScreenTest : public Traced<ScreenTest> {
protected:
    // Two visits and one undo: the budget drops from 3 to 2.
    void spendOne() {
        showGame();
        play({{4, 4}, {7, 4}});
        tapButton("undoButton");
        ASSERT_EQ(screen()->getUndoBudget(), 2);
    }
};

TEST_F(UndoRefillScreenTest, DroppingBelowThreeStartsAStoredPeriod) {
    spendOne();
    EXPECT_TRUE(screen()->isUndoTimerRunning());
    EXPECT_EQ(screen()->getUndoPeriodStart(), wallNow);
    EXPECT_EQ(settings()->getUndoTimer(), "2023-11-14 22:13:20");
    EXPECT_TRUE(log.contains("undoStart on setup " + std::to_string(wallNow)));
    ASSERT_NE(screen()->getUndoTimerPanel(), nullptr);
    EXPECT_EQ(screen()->getUndoTimerPanel()->getLocalZOrder(), 6);
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoTimerLabel()->getString(), "00:30:00");
    wallNow += 61 * kSecond;
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoTimerLabel()->getString(), "00:28:59");
}

TEST_F(UndoRefillScreenTest, EndOfAPeriodCreditsOneUndo) {
    spendOne();
    wallNow += UndoRefill::kPeriodNanos;
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoBudget(), 3);
    EXPECT_EQ(settings()->getUndo(), 3);
    EXPECT_EQ(screen()->getUndoLabel()->getString(), "3");
    EXPECT_EQ(log.count("event> updateUndo"), 1u);
    EXPECT_FALSE(screen()->isUndoTimerRunning());
    EXPECT_EQ(screen()->getUndoTimerPanel(), nullptr);
    EXPECT_EQ(settings()->getUndoTimer(), "");
}

TEST_F(UndoRefillScreenTest, PeriodEndingBelowTwoStartsTheNextAtOnce) {
    spendOne();
    tapCell({7, 4});
    tapButton("undoButton");
    ASSERT_EQ(screen()->getUndoBudget(), 1);
    wallNow += UndoRefill::kPeriodNanos;
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoBudget(), 2);
    EXPECT_TRUE(screen()->isUndoTimerRunning());
    EXPECT_EQ(screen()->getUndoPeriodStart(), wallNow);
    EXPECT_EQ(log.count("undoStart on setup"), 2u);
}

struct ResumeCase {
    int budget;
    const char* stored;
    int64_t closedSeconds;
    int budgetAfter;
    bool running;
    int64_t startAfterClose;  // seconds from the stored start, when a period runs
    const char* logLine;      // null: no period is started
};

class UndoResumeTest : public Traced<ScreenTestWithParam<ResumeCase>> {};

// The store as a closed app left it, and the wall clock when it is opened again.
TEST_P(UndoResumeTest, TimeClosedCountsWholePeriods) {
    const ResumeCase& c = GetParam();
    const int64_t storedStart = wallNow;
    settings()->setUndo(c.budget);
    settings()->setUndoTimer(c.stored);
    wallNow += c.closedSeconds * kSecond;
    showGame();
    EXPECT_EQ(screen()->getUndoBudget(), c.budgetAfter);
    EXPECT_EQ(settings()->getUndo(), c.budgetAfter);
    EXPECT_EQ(screen()->isUndoTimerRunning(), c.running);
    if (c.running) {
        EXPECT_EQ(screen()->getUndoPeriodStart(), storedStart + c.startAfterClose * kSecond);
        EXPECT_EQ(settings()->getUndoTimer(), UndoRefill::formatStart(screen()->getUndoPeriodStart()));
    } else {
        EXPECT_EQ(settings()->getUndoTimer(), "");
    }
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
    } else {
        EXPECT_FALSE(log.contains("undoStart"));
    }
}

INSTANTIATE_TEST_SUITE_P(Closed, UndoResumeTest,
                         ::testing::Values(
                             // Two hours: four periods, but the budget stops at 3.
                             ResumeCase{0, "2023-11-14 22:13:20", 7200, 3, false, 0, nullptr},
                             ResumeCase{0, "2023-11-14 22:13:20", 2700, 1, true, 1800, "undoStart on resume"},
                             ResumeCase{2, "2023-11-14 22:13:20", 600, 2, true, 0,
                                        "undoStart on resume 1700000000000000000"},
                             ResumeCase{1, "yesterday at noon", 0, 1, true, 0, "is not a UTC time"},
                             ResumeCase{1, "", 0, 1, true, 0, "undoStart on setup"},
                             ResumeCase{3, "2023-11-14 22:13:20", 7200, 3, false, 0, nullptr}));

struct TextCase {
    const char* text;
    int64_t seconds;
};

class UndoRefillTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(UndoRefillTextTest, ParsesAndFormatsUtc) {
    const auto start = UndoRefill::parseStart(GetParam().text);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(*start, GetParam().seconds * UndoRefill::kNanosPerSecond);
    EXPECT_EQ(UndoRefill::formatStart(*start), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, UndoRefillTextTest,
                         ::testing::Values(TextCase{"1970-01-01 00:00:00", 0},
                                           TextCase{"2000-03-01 00:00:00", 951868800},
                                           TextCase{"2024-02-29 23:59:59", 1709251199},
                                           TextCase{"2023-11-14 22:13:20", 1700000000}));

class UndoRefillBadTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UndoRefillBadTextTest, IsRefused) {
    EXPECT_FALSE(UndoRefill::parseStart(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, UndoRefillBadTextTest,
                         ::testing::Values("", "garbage", "2024-13-01 00:00:00", "2024-01-01 00:00:00x", "2024-01-01",
                                           "2024-01-01 25:00:00"));

struct RemainingCase {
    int64_t elapsedNanos;
    int remaining;
};

class UndoRefillRemainingTest : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(UndoRefillRemainingTest, CountsWholeSecondsLeft) {
    const int64_t start = 1'700'000'000 * UndoRefill::kNanosPerSecond;
    EXPECT_EQ(UndoRefill::remainingSeconds(start, start + GetParam().elapsedNanos), GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, UndoRefillRemainingTest,
                         ::testing::Values(RemainingCase{0, 1800}, RemainingCase{500'000'000, 1799},
                                           RemainingCase{1'799'000'000'000, 1}, RemainingCase{1'799'500'000'000, 0},
                                           RemainingCase{3'600'000'000'000, -1800}));

TEST(MyTimegm, NormalisesFieldsOutOfRange) {
    std::tm tm{};
    tm.tm_year = 123;
    tm.tm_mon = 12;                                 // the January after
    tm.tm_mday = 0;                                 // the last day of the month before
    EXPECT_EQ(screen::my_timegm(&tm), 1703980800);  // 2023-12-31 00:00:00
}

}  // namespace
