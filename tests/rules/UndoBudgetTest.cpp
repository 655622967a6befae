// UndoBudgetTest.cpp: the undo budget's rules on their own, on a clock the tests set.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "rules/UndoBudget.h"
#include "support/ParamNames.h"

namespace {

using rules::UndoBudget;
using Stored = UndoBudget::StoredStart;

constexpr int64_t kSecond = UndoBudget::kNanosPerSecond;
// The rows below work out to 1800 seconds, half an hour, for one period.
constexpr int64_t kPeriod = UndoBudget::kPeriodNanos;
// 2023-11-14 22:13:20 UTC.
constexpr int64_t kNowSeconds = 1'700'000'000;
// The budget's clock counts nanoseconds while a stored start counts seconds, so both forms of the
// same moment are needed.
constexpr int64_t kNow = kNowSeconds * kSecond;

class UndoBudgetTest : public ::testing::Test {
protected:
    // The lambda reads clock through the fixture at every call, so a test moves time by assigning
    // to it. budget is declared first and built before clock has its value, so its constructor
    // must not ask for the time.
    UndoBudget budget{[this] { return clock; }};
    int64_t clock = kNow;
};

// The first spend takes the budget from 3 to 2, below full, and starts the period. The two spends
// ten seconds later must leave its start alone, or each undo would push the next refill away. The
// fourth finds 0 and changes nothing.
TEST_F(UndoBudgetTest, SpendingToZeroStartsOnePeriodAndThenRefuses) {
    budget.load(3);
    EXPECT_TRUE(budget.spend());
    EXPECT_EQ(budget.get(), 2);
    ASSERT_TRUE(budget.periodRunning());
    EXPECT_EQ(budget.periodStart(), kNow);
    clock += 10 * kSecond;
    EXPECT_TRUE(budget.spend());
    EXPECT_TRUE(budget.spend());
    EXPECT_EQ(budget.get(), 0);
    EXPECT_EQ(budget.periodStart(), kNow) << "a running period is not restarted";
    EXPECT_FALSE(budget.spend());
    EXPECT_EQ(budget.get(), 0);
}

// A budget may be loaded above the full 3. Going from 5 to 4 still leaves it at or above full, so
// there is nothing to refill.
TEST_F(UndoBudgetTest, SpendingFromAboveFullStartsNoPeriod) {
    budget.load(5);
    EXPECT_TRUE(budget.spend());
    EXPECT_EQ(budget.get(), 4);
    EXPECT_FALSE(budget.periodRunning());
}

// load returns false when it had to correct the value and true when it took it as given, so a
// stored 0 is told apart from a corrected one.
TEST_F(UndoBudgetTest, NegativeStoredBudgetReadsAsZero) {
    EXPECT_FALSE(budget.load(-4));
    EXPECT_EQ(budget.get(), 0);
    EXPECT_TRUE(budget.load(0));
    EXPECT_FALSE(budget.spend());
}

struct CreditCase {
    const char* name;
    int budget;
    int requests;
    int rewards;
    int credited;
    int budgetAfter;
    bool running;  // with a period running beforehand
};

class UndoCreditTest : public UndoBudgetTest, public ::testing::WithParamInterface<CreditCase> {};

// The booleans returned by creditReward are summed, so credited counts the rewards that were
// taken.
TEST_P(UndoCreditTest, RewardsCountOnlyAgainstRequests) {
    const CreditCase& c = GetParam();
    budget.load(c.budget);
    budget.startPeriod();
    for (int i = 0; i < c.requests; ++i) budget.requestReward();
    int credited = 0;
    for (int i = 0; i < c.rewards; ++i) credited += budget.creditReward();
    EXPECT_EQ(credited, c.credited);
    EXPECT_EQ(budget.get(), c.budgetAfter);
    EXPECT_EQ(budget.periodRunning(), c.running);
    // Holds only for rows whose requests all fit under the cap, as here: a request that was
    // refused would not be outstanding.
    EXPECT_EQ(budget.outstandingRequests(), c.requests - c.credited);
}

// In OneRequestAnsweredSixTimes the first reward uses up the request and the other five find none,
// so the budget goes from 0 to 1. In the last row 2 + 1 reaches the full 3 and the period ends
// with it.
INSTANTIATE_TEST_SUITE_P(Cases, UndoCreditTest,
                         ::testing::Values(CreditCase{"WithoutRequest", 0, 0, 1, 0, 0, true},
                                           CreditCase{"OneRequest", 0, 1, 1, 1, 1, true},
                                           CreditCase{"OneRequestAnsweredSixTimes", 0, 1, 6, 1, 1, true},
                                           CreditCase{"TwoRequestsTwoAnswers", 0, 2, 2, 2, 2, true},
                                           CreditCase{"FillingTheBudgetEndsThePeriod", 2, 1, 1, 1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
    const char* name;
    int budget;
    int asks;
    int granted;
};

class UndoRequestCapTest : public UndoBudgetTest, public ::testing::WithParamInterface<RequestCase> {};

// The budget and the outstanding requests together may not pass 3, so an empty budget grants 3 of
// 30 asks and a budget of 2 grants one.
TEST_P(UndoRequestCapTest, RewardsAskedForNeverReachPastAFullBudget) {
    const RequestCase& c = GetParam();
    budget.load(c.budget);
    int granted = 0;
    for (int i = 0; i < c.asks; ++i) granted += budget.requestReward();
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(budget.outstandingRequests(), c.granted);
    int credited = 0;
    // Twice as many rewards as asks, so that some arrive without a request and must be ignored.
    for (int i = 0; i < 2 * c.asks; ++i) credited += budget.creditReward();
    EXPECT_EQ(credited, c.granted) << "each request is answered once";
    EXPECT_EQ(budget.get(), c.budget + c.granted);
    // A budget loaded above full keeps its value, so the limit is the larger of the two: 5 stays
    // 5.
    EXPECT_LE(budget.get(), std::max(c.budget, UndoBudget::kFull));
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoRequestCapTest,
                         ::testing::Values(RequestCase{"EmptyThirtyAsks", 0, 30, 3},
                                           RequestCase{"EmptyOneAsk", 0, 1, 1}, RequestCase{"TwoLeft", 2, 5, 1},
                                           RequestCase{"Full", 3, 4, 0}, RequestCase{"AboveFull", 5, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 1 undo, two requests fill the three places and the third is refused. A reward only turns a
// request into an undo, 2 + 1, so the sum stays at 3. Spending one brings it to 1 + 1, and a
// request fits again.
TEST_F(UndoBudgetTest, AnsweredRequestsMakeRoomForNewOnesOnlyOnceTheBudgetIsSpent) {
    budget.load(1);
    ASSERT_TRUE(budget.requestReward());
    ASSERT_TRUE(budget.requestReward());
    EXPECT_FALSE(budget.requestReward());
    ASSERT_TRUE(budget.creditReward());
    EXPECT_FALSE(budget.requestReward()) << "2 undos and 1 reward asked for fill the budget";
    ASSERT_TRUE(budget.spend());
    EXPECT_TRUE(budget.requestReward());
}

struct TickCase {
    const char* name;
    int budget;
    // Negative when the clock was set back after the period began.
    int64_t elapsed;  // clock minus the period's start at the tick
    UndoBudget::Tick tick;
    int budgetAfter;
    bool running;
    int64_t startAfter;  // from the first start
    int secondsLeft;
};

class UndoTickTest : public UndoBudgetTest, public ::testing::WithParamInterface<TickCase> {};

// The period always starts at kNow and one tick follows after the given time, so a single tick has
// to settle any number of periods that have passed.
TEST_P(UndoTickTest, CreditsWholePeriodsUpToTheCap) {
    const TickCase& c = GetParam();
    budget.load(c.budget);
    ASSERT_TRUE(budget.startPeriod());
    clock = kNow + c.elapsed;
    EXPECT_EQ(budget.tick(), c.tick);
    EXPECT_EQ(budget.get(), c.budgetAfter);
    ASSERT_EQ(budget.periodRunning(), c.running);
    // Without a running period there is no start to compare, so startAfter is not read for those
    // rows.
    if (c.running) {
        EXPECT_EQ(budget.periodStart(), kNow + c.startAfter);
    }
    EXPECT_EQ(budget.secondsLeft(), c.secondsLeft);
}

// Only whole seconds count: half a second before the end leaves 0, so the refill is due and the
// next start lies half a second ahead. Two and a half periods credit 2 and move the start by two
// periods, which leaves 900 seconds of the third. Five periods credit only 3, and the full budget
// ends the period. A clock set back restarts the period at the new time without a credit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoTickTest,
    ::testing::Values(
        TickCase{"AtTheStart", 1, 0, UndoBudget::Tick::Counting, 1, true, 0, 1800},
        TickCase{"OneSecondBeforeTheEnd", 1, kPeriod - kSecond, UndoBudget::Tick::Counting, 1, true, 0, 1},
        TickCase{"HalfASecondBeforeTheEnd", 1, kPeriod - kSecond / 2, UndoBudget::Tick::Refilled, 2, true, kPeriod,
                 1800},
        TickCase{"AtTheEnd", 0, kPeriod, UndoBudget::Tick::Refilled, 1, true, kPeriod, 1800},
        TickCase{"AtTheEndReachingTheCap", 2, kPeriod, UndoBudget::Tick::Refilled, 3, false, 0, 0},
        TickCase{"FivePeriodsLaterStopsAtTheCap", 0, 5 * kPeriod, UndoBudget::Tick::Refilled, 3, false, 0, 0},
        TickCase{"TwoAndAHalfPeriodsLater", 0, 2 * kPeriod + kPeriod / 2, UndoBudget::Tick::Refilled, 2, true,
                 2 * kPeriod, 900},
        TickCase{"ClockSetBackwards", 1, -3600 * kSecond, UndoBudget::Tick::Restarted, 1, true, -3600 * kSecond, 1800},
        TickCase{"ClockSetFarBackwards", 1, INT64_MIN / 2, UndoBudget::Tick::Restarted, 1, true, INT64_MIN / 2, 1800}),
    [](const auto& info) { return std::string(info.param.name); });

// The early refill puts the start half a second past the clock, which looks like a clock set back.
// The second tick must still count on; a restart there would move the start away from kNow +
// kPeriod.
TEST_F(UndoBudgetTest, PeriodEndingWithinItsLastSecondIsNoClockSetBack) {
    budget.load(0);
    budget.startPeriod();
    clock += kPeriod - kSecond / 2;
    ASSERT_EQ(budget.tick(), UndoBudget::Tick::Refilled);
    ASSERT_GT(budget.periodStart(), clock) << "the next period starts half a second ahead";
    EXPECT_EQ(budget.tick(), UndoBudget::Tick::Counting);
    EXPECT_EQ(budget.periodStart(), kNow + kPeriod);
}

// A refused start leaves the budget idle with 0 seconds left. Later a running period is ended by
// load alone, without any spend or tick.
TEST_F(UndoBudgetTest, NoPeriodRunsWithAFullBudget) {
    budget.load(3);
    EXPECT_FALSE(budget.startPeriod());
    EXPECT_EQ(budget.tick(), UndoBudget::Tick::Idle);
    EXPECT_EQ(budget.secondsLeft(), 0);
    budget.load(1);
    ASSERT_TRUE(budget.startPeriod());
    budget.load(3);
    EXPECT_FALSE(budget.periodRunning()) << "a budget that is full by any path ends the period";
}

struct ResumeCase {
    const char* name;
    int budget;
    // The flag tells whether a start was stored at all, and the optional is empty when it could
    // not be read as a time; the two cases give different results.
    Stored stored;
    int64_t closed;  // from the stored start to now
    UndoBudget::Resume resume;
    int budgetAfter;
    bool running;
    int64_t startAfter;  // from now
};

class UndoResumeRulesTest : public UndoBudgetTest, public ::testing::WithParamInterface<ResumeCase> {};

// The budget is loaded before resumePeriod, which needs it to decide whether a period is wanted
// and how many undos still fit.
TEST_P(UndoResumeRulesTest, TimeClosedCountsAndOddStartsBeginAFreshPeriod) {
    const ResumeCase& c = GetParam();
    budget.load(c.budget);
    clock = kNow + c.closed;
    EXPECT_EQ(budget.resumePeriod(c.stored), c.resume);
    EXPECT_EQ(budget.get(), c.budgetAfter);
    ASSERT_EQ(budget.periodRunning(), c.running);
    if (c.running) {
        // Measured from the clock at the resume, not from kNow as in the tick cases, so 0 means a
        // period that starts now.
        EXPECT_EQ(budget.periodStart(), clock + c.startAfter);
    }
}

using R = UndoBudget::Resume;
// Forty-five minutes are one period and 900 seconds: one undo is credited and the new start lies
// 900 seconds back. Two hours are four periods, but only three undos fit. Stored seconds past 2262
// would overflow 64 bits once turned into nanoseconds. The year 1900 would still fit, yet a time
// before the epoch is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoResumeRulesTest,
    ::testing::Values(
        ResumeCase{"TenMinutesClosed", 2, {true, kNowSeconds}, 600 * kSecond, R::Continued, 2, true, -600 * kSecond},
        ResumeCase{
            "FortyFiveMinutesClosed", 0, {true, kNowSeconds}, 2700 * kSecond, R::Continued, 1, true, -900 * kSecond},
        ResumeCase{"TwoHoursClosedStopsAtTheCap", 0, {true, kNowSeconds}, 7200 * kSecond, R::Continued, 3, false, 0},
        ResumeCase{"FullBudget", 3, {true, kNowSeconds}, 0, R::NotNeeded, 3, false, 0},
        ResumeCase{"NothingStored", 1, {false, std::nullopt}, 0, R::Fresh, 1, true, 0},
        ResumeCase{"Unreadable", 1, {true, std::nullopt}, 0, R::FreshUnparsable, 1, true, 0},
        ResumeCase{"InTheFuture", 1, {true, kNowSeconds}, -60 * kSecond, R::FreshInFuture, 1, true, 0},
        // 3000-01-01 00:00:00, 9999-12-31 23:59:59, 1900-01-01 00:00:00, 0000-01-01 00:00:00.
        ResumeCase{"BeyondTheYear2262", 1, {true, 32503680000}, 0, R::FreshOutOfRange, 1, true, 0},
        ResumeCase{"LastSecondOfTheYear9999", 1, {true, 253402300799}, 0, R::FreshOutOfRange, 1, true, 0},
        ResumeCase{"BeforeTheEpoch", 1, {true, -2208988800}, 0, R::FreshOutOfRange, 1, true, 0},
        ResumeCase{"YearZero", 0, {true, -62167219200}, 0, R::FreshOutOfRange, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemainingCase {
    int64_t start;
    int64_t now;
    int remaining;
};

class UndoRemainingTest : public ::testing::TestWithParam<RemainingCase> {};

// The two times are passed in directly, so no budget or clock is needed and the extremes of the
// type can be tried.
TEST_P(UndoRemainingTest, CountsWholeSecondsLeftWithoutOverflow) {
    EXPECT_EQ(UndoBudget::remainingSeconds(GetParam().start, GetParam().now), GetParam().remaining);
}

// Part seconds are cut off: 1799 seconds and one nanosecond leave 0. Past the end the result goes
// negative, -1800 after an hour, and is not held at 0. The distance between the smallest and
// largest time does not fit in 64 bits, so the result must stop at the limits of int. The names
// come from the result alone, so no two rows may expect the same one.
INSTANTIATE_TEST_SUITE_P(
    Elapsed, UndoRemainingTest,
    ::testing::Values(RemainingCase{kNow, kNow, 1800}, RemainingCase{kNow, kNow + kSecond / 2, 1799},
                      RemainingCase{kNow, kNow + 1799 * kSecond, 1}, RemainingCase{kNow, kNow + 1799 * kSecond + 1, 0},
                      RemainingCase{kNow, kNow + 3600 * kSecond, -1800}, RemainingCase{INT64_MIN, INT64_MAX, INT_MIN},
                      RemainingCase{INT64_MAX, INT64_MIN, INT_MAX}),
    [](const auto& info) { return testsupport::testName("remaining", info.param.remaining); });

}  // namespace
