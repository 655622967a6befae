// UndoRefillTest.cpp: the wall-clock refill of the undo budget on the game screen: its stored
// period, its cap, its panel and odd stored values.
#include <algorithm>
#include <cmath>
#include <functional>

#include "ScreenTest.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "rules/UndoBudget.h"
#include "screen/UndoStartText.h"
#include "support/ParamNames.h"
#include "support/ReferenceFrames.h"
#include "views/UndoView.h"

namespace {

using rules::UndoBudget;

// A screen fixture with trace lines on and captured.
template <typename Base>
class Traced : public Base {
protected:
    // The base launches the game first. The tests go on to the game screen after this, so the
    // lines about the undo period are traced.
    void SetUp() override {
        Base::SetUp();
        platform::logging::setTracing(true);
    }
    // Tracing goes off before the base takes the engine down, so it does not carry over into later
    // tests of the same process.
    void TearDown() override {
        platform::logging::setTracing(false);
        Base::TearDown();
    }
    // As a member it exists before SetUp and outlives TearDown, so counts of lines cover the whole
    // test, the spendOne step included.
    platform::LogCapture log;
};

// For tests that begin with a budget of 2 and a running period. A failed assertion inside spendOne
// ends only that helper, not the calling test.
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

// The wall clock moves only when a test changes wallNow; running frames leaves it alone. So a
// second of frames still shows 00:30:00, and 61 s of wall time turn 1800 s into 1739 s, which is
// 00:28:59.
TEST_F(UndoRefillScreenTest, DroppingBelowThreeStartsAStoredPeriod) {
    spendOne();
    EXPECT_TRUE(screen()->isUndoTimerRunning());
    EXPECT_EQ(screen()->getUndoPeriodStart(), wallNow);
    // The start is stored as UTC text: 1,700,000,000 s after the epoch is this moment.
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

// The credit lifts the budget from 2 to 3, its cap, so no further period may run: the panel goes
// and the stored start is emptied.
TEST_F(UndoRefillScreenTest, EndOfAPeriodCreditsOneUndo) {
    spendOne();
    wallNow += UndoBudget::kPeriodNanos;
    // The period is over by the wall clock already; the frames let the screen notice it.
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoBudget(), 3);
    EXPECT_EQ(settings()->getUndo(), 3);
    EXPECT_EQ(screen()->getUndoLabel()->getString(), "3");
    // One event in the whole test means the period was credited once, though the screen ran many
    // frames after its end.
    EXPECT_EQ(log.count("event> updateUndo"), 1u);
    EXPECT_FALSE(screen()->isUndoTimerRunning());
    EXPECT_EQ(screen()->getUndoTimerPanel(), nullptr);
    EXPECT_EQ(settings()->getUndoTimer(), "");
}

TEST_F(UndoRefillScreenTest, PeriodEndingBelowTwoStartsTheNextAtOnce) {
    spendOne();
    // The undo in spendOne took this move back, so it is made again to have something to undo.
    tapCell({7, 4});
    tapButton("undoButton");
    ASSERT_EQ(screen()->getUndoBudget(), 1);
    wallNow += UndoBudget::kPeriodNanos;
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoBudget(), 2);
    EXPECT_TRUE(screen()->isUndoTimerRunning());
    // Going from 1 to 2 leaves the budget under 3, so a new period starts where the old one ended,
    // which here is also the present moment.
    EXPECT_EQ(screen()->getUndoPeriodStart(), wallNow);
    // One start comes from the drop to 2 and one from the end of the period. The second undo, from
    // 2 to 1, must not restart the period already running.
    EXPECT_EQ(log.count("undoStart on setup"), 2u);
}

// The stored budget and start text, how long the app stayed closed, and the state expected once
// the game screen is up.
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
    // The fixture's clock stands at 2023-11-14 22:13:20, the start most cases store, so expected
    // starts can be counted from it. Where the stored text is unusable no time passes, and the
    // same value stands for "now".
    const int64_t storedStart = wallNow;
    // SetUp leaves the splash showing, so these values are in the store before the game screen
    // reads them.
    settings()->setUndo(c.budget);
    settings()->setUndoTimer(c.stored);
    wallNow += c.closedSeconds * kSecond;
    showGame();
    EXPECT_EQ(screen()->getUndoBudget(), c.budgetAfter);
    EXPECT_EQ(settings()->getUndo(), c.budgetAfter);
    EXPECT_EQ(screen()->isUndoTimerRunning(), c.running);
    if (c.running) {
        EXPECT_EQ(screen()->getUndoPeriodStart(), storedStart + c.startAfterClose * kSecond);
        // The stored text must agree with the running period even when the text found there could
        // not be used and was replaced.
        EXPECT_EQ(settings()->getUndoTimer(), screen::formatStart(screen()->getUndoPeriodStart()));
    } else {
        EXPECT_EQ(settings()->getUndoTimer(), "");
    }
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
    } else {
        // The shorter text matches a start on setup as well as one on resume.
        EXPECT_FALSE(log.contains("undoStart"));
    }
}

// With 2700 s closed, one period of 1800 s is credited and the other 900 s count towards the next,
// so its start lies 1800 s after the stored one. 600 s credit nothing and keep the start. A text
// that is unreadable, out of range or in the future leaves the budget as it was and starts a
// period now. A full budget of 3 drops its stored start.
INSTANTIATE_TEST_SUITE_P(Closed, UndoResumeTest,
                         ::testing::Values(
                             // Two hours: four periods, but the budget stops at 3.
                             ResumeCase{0, "2023-11-14 22:13:20", 7200, 3, false, 0, nullptr},
                             ResumeCase{0, "2023-11-14 22:13:20", 2700, 1, true, 1800, "undoStart on resume"},
                             ResumeCase{2, "2023-11-14 22:13:20", 600, 2, true, 0,
                                        "undoStart on resume 1700000000000000000"},
                             ResumeCase{1, "yesterday at noon", 0, 1, true, 0, "is not a UTC time"},
                             ResumeCase{1, "", 0, 1, true, 0, "undoStart on setup"},
                             // Beyond 2262 the start's nanoseconds once overflowed.
                             ResumeCase{1, "3000-01-01 00:00:00", 0, 1, true, 0, "is out of range"},
                             ResumeCase{1, "9999-12-31 23:59:59", 0, 1, true, 0, "is out of range"},
                             ResumeCase{1, "1000-01-01 00:00:00", 0, 1, true, 0, "is out of range"},
                             ResumeCase{1, "2030-01-01 00:00:00", 0, 1, true, 0, "lies in the future"},
                             ResumeCase{3, "2023-11-14 22:13:20", 7200, 3, false, 0, nullptr}),
                         [](const auto& info) {
                             const ResumeCase& c = info.param;
                             // The stored text has to be part of the name: several cases share
                             // budget 1 and 0 s closed and differ in nothing else.
                             return testsupport::testName("budget", c.budget, c.stored, "closed", c.closedSeconds);
                         });

TEST_F(UndoRefillScreenTest, NegativeStoredBudgetReadsAsZeroAndTheButtonOpensTheUndoView) {
    settings()->setUndo(-2);
    showGame();
    EXPECT_TRUE(log.contains("undo: stored budget -2 is negative; read as 0"));
    EXPECT_EQ(screen()->getUndoBudget(), 0);
    EXPECT_EQ(screen()->getUndoLabel()->getString(), "+");
    // Two visits give the button a move it could take back; with an empty board the history check
    // would prove nothing.
    play({{4, 4}, {7, 4}});
    tapButton("undoButton");
    EXPECT_EQ(countChildren<views::UndoView>(), 1);
    EXPECT_EQ(board()->getHistory().size(), 2u) << "nothing was taken back";
}

TEST_F(UndoRefillScreenTest, RefillEndsAtAFullBudgetWhateverFilledIt) {
    spendOne();
    // The budget is full again by another path while the period runs.
    settings()->setUndo(3);
    // The checks follow with no frame in between, so the period must end while the event is being
    // dispatched.
    platform::engine().events().dispatchCustomEvent("updateUndo");
    EXPECT_FALSE(screen()->isUndoTimerRunning());
    EXPECT_EQ(screen()->getUndoTimerPanel(), nullptr);
    EXPECT_EQ(settings()->getUndoTimer(), "");
    // Two periods pass on the wall clock and 26 s in frames. A timer left running would have
    // credits to give, and a fade left running would have time to bring the panel back.
    wallNow += 2 * UndoBudget::kPeriodNanos;
    wait(26.0f);
    EXPECT_EQ(screen()->getUndoBudget(), 3);
    EXPECT_EQ(settings()->getUndo(), 3);
    EXPECT_EQ(screen()->getUndoTimerPanel(), nullptr) << "no panel fades in while the budget is full";
}

// Measured from the old start, now 24 h ahead, the countdown would read 24:30:00. The period
// starts again at the clock's new time instead, and the stored text follows.
TEST_F(UndoRefillScreenTest, WallClockSetBackStartsAFreshPeriod) {
    spendOne();
    wallNow -= 24 * 3600 * kSecond;
    wait(1.0f);
    EXPECT_TRUE(log.contains("the wall clock went back"));
    EXPECT_EQ(screen()->getUndoPeriodStart(), wallNow);
    EXPECT_EQ(settings()->getUndoTimer(), screen::formatStart(wallNow));
    wait(1.0f);
    EXPECT_EQ(screen()->getUndoTimerLabel()->getString(), "00:30:00") << "not a day and a half to wait";
}

TEST_F(UndoRefillScreenTest, PanelStaysHiddenWhileTheEndPanelShows) {
    // A stored budget under 3 with no stored start begins a period as the screen is set up, so the
    // panel is there without an undo being spent.
    settings()->setUndo(2);
    showGame();
    ASSERT_NE(screen()->getUndoTimerPanel(), nullptr);
    EXPECT_TRUE(screen()->getUndoTimerPanel()->isVisible());
    play(findGame(20));
    ASSERT_NE(screen()->getEndPanel(), nullptr);
    EXPECT_FALSE(screen()->getUndoTimerPanel()->isVisible());
    // The wall clock stands still during this wait, so the period cannot end and the panel is
    // hidden, not removed.
    wait(26.0f);
    EXPECT_FALSE(screen()->getUndoTimerPanel()->isVisible()) << "its cross-fade must not bring it over the end panel";
    tapButton("newGame");
    EXPECT_TRUE(screen()->getUndoTimerPanel()->isVisible());
}

// The axis-aligned box a node covers in scene coordinates.
platform::Rect worldBox(const platform::Node& node) {
    const platform::Size size = node.getContentSize();
    const platform::Vec2 a = node.convertToWorldSpace({0, 0});
    // Two opposite corners are enough for a node that is scaled, mirrored or turned by quarter
    // turns; min and abs put the corners in order. At other angles they would not span the whole
    // node.
    const platform::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one that ends at x
// = 10 is clear of one that starts there.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

std::string describe(const platform::Rect& r) {
    return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ") " + std::to_string(r.size.width) +
           " x " + std::to_string(r.size.height);
}

class UndoPanelLayoutTest : public ScreenTestWithParam<platform::Size> {
protected:
    void SetUp() override {
        // The launch in the base's SetUp hands the options over, so the frame size must be set
        // before it.
        options.frame = GetParam();
        ScreenTest::SetUp();
    }
};

TEST_P(UndoPanelLayoutTest, PanelCoversNoHudTextAndNoDot) {
    settings()->setUndo(2);
    showGame();
    play({{4, 4}, {7, 4}});
    wait(1.0f);  // the countdown shows its text
    const platform::LayerColor* panel = screen()->getUndoTimerPanel();
    ASSERT_NE(panel, nullptr);
    // The boxes are measured with the countdown's text in place, since an empty label would tell
    // nothing about the fit.
    ASSERT_EQ(screen()->getUndoTimerLabel()->getString(), "00:30:00");
    const platform::Rect box = worldBox(*panel);
    for (const platform::Node* inside : panel->sortedChildren()) {
        const platform::Rect text = worldBox(*inside);
        EXPECT_TRUE(box.contains(text.origin) &&
                    box.contains({text.origin.x + text.size.width, text.origin.y + text.size.height}))
            << "panel text " << describe(text) << " leaves the panel " << describe(box);
    }
    int texts = 0;
    // Only direct children are looked at, so texts inside the panel are not compared with the
    // panel itself.
    for (const platform::Node* child : screen()->sortedChildren()) {
        const auto* label = dynamic_cast<const platform::Label*>(child);
        if (!label || label->getString().empty()) continue;
        ++texts;
        EXPECT_FALSE(overlap(box, worldBox(*label)))
            << "covers \"" << label->getString() << "\" at " << describe(worldBox(*label));
    }
    // The count keeps the loop from passing just because it found no labels to compare.
    EXPECT_GE(texts, 12) << "the HUD's texts were not found";
    int dots = 0;
    // The walk goes to any depth below the board. It is a std::function because a plain lambda
    // cannot call itself by name.
    const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
        for (const platform::Node* child : node.sortedChildren()) {
            if (child->getName() == "gridDot" || child->getName() == "bigDot") {
                ++dots;
                EXPECT_FALSE(overlap(box, worldBox(*child)))
                    << child->getName() << " at " << describe(worldBox(*child));
            }
            walk(*child);
        }
    };
    walk(*board());
    // The two taps add a dot each to the 100 of the grid. An exact count also fails if the node
    // names change and the walk no longer finds them.
    EXPECT_EQ(dots, 102) << "100 dots and the two visits";
}

INSTANTIATE_TEST_SUITE_P(ReferenceFrames, UndoPanelLayoutTest, testsupport::referenceFrames(),
                         testsupport::frameCaseName);

}  // namespace
