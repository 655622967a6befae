// ScoresViewTest.cpp: the records page opened from the SCORE button over a real score database:
// what it shows for no, one and many games, that its counts are the HUD's, that it fits every
// frame, and that every way of closing it hands the game back.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ViewsTest.h"
#include "board/GameScene.h"
#include "persistence/DBEngine.h"
#include "persistence/ScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/draw/Label.h"
#include "platform/draw/Layer.h"
#include "platform/draw/Sprite.h"
#include "rules/Awards.h"
#include "skins/Colours.h"
#include "support/GamePaths.h"
#include "support/ReferenceFrames.h"
#include "support/TimeZone.h"
#include "views/ScoresView.h"

namespace {

using persistence::DBEngine;
using platform::Node;
using platform::Rect;
using platform::Vec2;
using views::ScoresView;

// One row to put straight into the scores table, past the game's own saving code. A test hands a
// list of these to store() before startGame(), opens the page from the SCORE button, and then
// compares the labels and bars it finds by node name with the same values. The texts go in as they
// are, so a row can also hold a time or date that no clock would give.
struct StoredGame {
    int score;
    std::string time;
    std::string date;  // UTC, as the store writes it
};

// Height of a bar for a score of 100, in the page's units. The tests expect bars in proportion to
// it: a score of 64 gives 0.64 * 50 = 32.
constexpr float kChartHeight = 50.f;

// Fixture for the page tests. It opens the store but leaves the game unstarted, so that each test
// can fill the table first and then call startGame() and openScoresView() in that order.
class ScoresViewTest : public ViewsTest {
protected:
    // The base set-up has to come first: the store is opened in the folder and engine it prepares.
    void SetUp() override {
        ViewsTest::SetUp();
        openScores();
    }
    // Kept apart from SetUp() because some tests close the store or restart the engine and then
    // need the same opening again. ASSERT_ macros return from the function they stand in, so this
    // and the other helpers that use them return void.
    static void openScores() {
        ASSERT_TRUE(DBEngine::open());
        persistence::ScoreManager::getInstance()->setupDatabase();
    }
    // Rows as a past session left them, in this order; the last one carries the mark.
    static void store(const std::vector<StoredGame>& games) {
        // One transaction holds all the rows, so they become visible together at the commit. An
        // empty list is allowed and leaves the table as it was.
        DBEngine::transaction();
        for (size_t i = 0; i < games.size(); ++i) {
            const StoredGame& game = games[i];
            // Rows go in by list order, which the tests take as the order of play. isLast is 1
            // just for the final row: with three games the flags are 0, 0, 1.
            const std::string sql = "INSERT INTO scores (score, time, date, isLast) VALUES (" +
                                    std::to_string(game.score) + ", '" + game.time + "', '" + game.date + "', " +
                                    (i + 1 == games.size() ? "1" : "0") + ");";
            ASSERT_TRUE(DBEngine::execute(sql.c_str())) << sql;
        }
        DBEngine::commit();
    }
    // Builds rows with predictable times and dates from bare scores. Index 6, for example, becomes
    // "00:06:12" on 2026-12-07. Scores after the 31st are dropped, because December has no day for
    // them; larger tables are filled by SQL in ManyGamesTest.
    static std::vector<StoredGame> gamesScoring(const std::vector<int>& scores) {
        std::vector<StoredGame> games;
        // One game a day in December, the n-th lasting n minutes and 2n seconds.
        for (int i = 0; i < static_cast<int>(scores.size()) && i < 31; ++i) {
            char date[32];
            std::snprintf(date, sizeof date, "2026-12-%02d 10:00:00", i + 1);
            char time[32];
            // The index starts at 0, so the first game lasts 00:00:00. The remainder keeps the
            // seconds below 60: index 30 gives 00:30:00, not 00:30:60.
            std::snprintf(time, sizeof time, "00:%02d:%02d", i, i * 2 % 60);
            games.push_back({scores[static_cast<size_t>(i)], time, date});
        }
        return games;
    }
    // Plays a game of `length` dots to its end panel, then starts the next one and waits for its board.
    void playGame(const int length) {
        // Taps the cells of a legal path that ends without a move left, which is what brings up
        // the end panel. If findGame() finds no path it returns an empty list, nothing is tapped,
        // and the check for the end panel fails.
        for (const auto& [column, row] : testsupport::findGame(length)) {
            tap(game().getBoard()->cellCentreWorld(column, row));
        }
        ASSERT_NE(game().getEndPanel(), nullptr);
        tapNode("newGame");
        // The next board does not have to exist right after the tap, so this polls frame by frame
        // and gives up after 600. The 60 frames that follow run with the board in place, before
        // the caller taps anything else.
        for (int i = 0; i < 600 && !game().getBoard(); ++i) frames(1);
        frames(60);
    }
    void openScoresView() {
        tapNode("scoreButton");
        // The cast checks the kind of view as well as its presence: another view opened by the
        // button would give null here too.
        ASSERT_NE(dynamic_cast<ScoresView*>(openView()), nullptr);
        frames(1);
    }
    // Looks the page up anew on each call, so no pointer is kept between openings. The view must
    // be open, since the result of the lookup is dereferenced unchecked.
    Node& page() const { return *panel()->getChildByName("scoresPage"); }
    // The page's nodes called `name`, in the order they were added.
    std::vector<Node*> onPage(const std::string& name) const {
        // Searches the page's direct children and not deeper. The pointers do not own the nodes,
        // so use them before the view closes or its content is replaced.
        std::vector<Node*> found;
        for (const auto& child : page().getChildren()) {
            if (child->getName() == name) found.push_back(child.get());
        }
        return found;
    }
    std::vector<std::string> textsOf(const std::string& name) const {
        std::vector<std::string> texts;
        // The cast to a reference throws std::bad_cast when a node of that name is not a label,
        // which fails the test instead of reading a wrong type.
        for (Node* node : onPage(name)) texts.push_back(dynamic_cast<platform::Label&>(*node).getString());
        return texts;
    }
    // For names that should occur exactly once. With none or several it returns a description such
    // as "<0 labels called notice>", so a comparison fails with a readable message and no element
    // is read from an empty list.
    std::string textOf(const std::string& name) const {
        const auto texts = textsOf(name);
        return texts.size() == 1 ? texts[0] : "<" + std::to_string(texts.size()) + " labels called " + name + ">";
    }
    // A node's drawn box in the panel's coordinates.
    Rect boxInPanel(const Node& node) const {
        const platform::Size size = node.getContentSize();
        // Starts with the limits the wrong way round, so that the first corner replaces all four
        // of them.
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        // All four corners are converted, not just two, because a turned or mirrored node can have
        // any of its corners outermost. The smallest and largest coordinates then give the upright
        // box around it.
        for (const Vec2 corner :
             {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
            const Vec2 p = panel()->convertToNodeSpace(node.convertToWorldSpace(corner));
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        return {{left, bottom}, {right - left, top - bottom}};
    }
};

// --- what the page shows

TEST_F(ScoresViewTest, WithNoGameAFriendlyLineStandsInsteadOfTheChart) {
    // An empty table is a normal state with its own notice. The counts still appear as zeros,
    // while everything that needs at least one game, from the best line to the rows, must be
    // absent.
    startGame();
    openScoresView();
    EXPECT_EQ(textOf("scoresTitle"), "SCORES");
    EXPECT_EQ(textOf("notice"), "NO RESULTS YET");
    EXPECT_EQ(textOf("noticeDetail"), "FINISH A GAME AND IT WILL SHOW UP HERE");
    EXPECT_EQ(textOf("gameCount"), "0 GAMES RECORDED");
    EXPECT_EQ(textOf("starCount"), "0");
    EXPECT_EQ(textOf("crownCount"), "0");
    for (const char* absent : {"bestLine", "scoreChart", "scoreBar", "eightyLine", "rowScore", "latestCaption"}) {
        EXPECT_TRUE(onPage(absent).empty()) << absent;
    }
}

TEST_F(ScoresViewTest, OneGameShowsItsBestLineBarAndRowInTheLocalDay) {
    // 20:00 UTC is already the next day five and a half hours east.
    const TimeZone zone("VRL-5:30");
    // At five and a half hours east, 20:00 on 4 March is 01:30 on 5 March. Both the best line and
    // the row must show the 5th, so a page that printed the stored UTC day would fail in two
    // places.
    store({{64, "00:02:07", "2026-03-04 20:00:00"}});
    startGame();
    openScoresView();

    EXPECT_EQ(textOf("bestLine"), "BEST: 64 IN 00:02:07 ON 2026-03-05");
    EXPECT_EQ(textOf("gameCount"), "1 GAME RECORDED");
    const auto bars = onPage("scoreBar");
    ASSERT_EQ(bars.size(), 1u);
    // 64 of 100 points is 32 of the 50 units. The bar is measured against a full board and not
    // against the best game, which would make a single bar fill the chart.
    EXPECT_FLOAT_EQ(bars[0]->getContentSize().height, 0.64f * kChartHeight);
    EXPECT_EQ(bars[0]->getColor(), skins::Colours::getCarrousel()[0]);
    EXPECT_EQ(textsOf("rowScore"), std::vector<std::string>{"64"});
    EXPECT_EQ(textsOf("rowRating"), std::vector<std::string>{"NICE !"});
    EXPECT_EQ(textsOf("rowTime"), std::vector<std::string>{"00:02:07"});
    EXPECT_EQ(textsOf("rowDate"), std::vector<std::string>{"2026-03-05"});
    EXPECT_TRUE(onPage("notice").empty());
    EXPECT_EQ(onPage("eightyLine").size(), 1u);
    EXPECT_EQ(textOf("eightyLabel"), "80");
}

// The score 100 stands at index 6 and again at index 18, which lets the test tell the first best
// game from a later equal one. The final ten entries are the ones expected as rows.
const std::vector<int> kTwentyFive = {12, 20, 35, 41, 55, 60,  100, 62, 70, 81, 85, 90, 93,
                                      95, 40, 50, 88, 99, 100, 60,  72, 80, 91, 96, 84};

TEST_F(ScoresViewTest, TwentyFiveGamesWithTheBestBeforeTheLast) {
    // With no offset from UTC the local day equals the stored one, so expected dates can be cut
    // directly from the stored text.
    const TimeZone zone("UTC0");
    store(gamesScoring(kTwentyFive));
    startGame();
    openScoresView();

    // Two games of 100: the first to reach it is the best.
    EXPECT_EQ(textOf("bestLine"), "BEST: 100 IN 00:06:12 ON 2026-12-07");
    EXPECT_EQ(textOf("gameCount"), "25 GAMES RECORDED");

    // Every game a bar, in the order played, in the carrousel's colours in turn.
    const auto bars = onPage("scoreBar");
    ASSERT_EQ(bars.size(), kTwentyFive.size());
    const auto carrousel = skins::Colours::getCarrousel();
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        // Score 12, the first game, gives 50 * 12 / 100 = 6 units.
        EXPECT_FLOAT_EQ(bars[i]->getContentSize().height, kChartHeight * kTwentyFive[i] / 100.f);
        // The remainder starts the colours again from the first once there are more bars than
        // colours.
        EXPECT_EQ(bars[i]->getColor(), carrousel[i % carrousel.size()]);
        if (i > 0) {
            EXPECT_GT(bars[i]->getPosition().x, bars[i - 1]->getPosition().x);
        }
    }
    const Node& eighty = *onPage("eightyLine").at(0);
    const Node& chart = *onPage("scoreChart").at(0);
    // The mark for 80 belongs 0.8 * 50 = 40 units above the chart's position. The line's own
    // position is expected half a unit below that height.
    EXPECT_NEAR(eighty.getPosition().y + 0.5f, chart.getPosition().y + 0.8f * kChartHeight, 1e-3);

    // The ten latest, newest first, each with the end panel's rating and the colour of its bar.
    std::vector<std::string> scores, ratings, times, dates;
    // Counts down without letting the unsigned index go below zero: the test compares first and
    // then subtracts. For 25 games it visits 24 down to 15, ten in all. The list must hold at
    // least ten games, or the subtraction in the condition would wrap round.
    for (size_t i = kTwentyFive.size(); i-- > kTwentyFive.size() - 10;) {
        const StoredGame game = gamesScoring(kTwentyFive)[i];
        scores.push_back(std::to_string(game.score));
        ratings.push_back(rules::ratingFor(game.score));
        times.push_back(game.time);
        dates.push_back(game.date.substr(0, 10));
    }
    EXPECT_EQ(textsOf("rowScore"), scores);
    EXPECT_EQ(textsOf("rowRating"), ratings);
    EXPECT_EQ(textsOf("rowTime"), times);
    EXPECT_EQ(textsOf("rowDate"), dates);
    const auto swatches = onPage("rowSwatch");
    ASSERT_EQ(swatches.size(), 10u);
    for (size_t n = 0; n < swatches.size(); ++n) {
        // Rows run from the newest game and bars from the oldest, so row 0 matches bar 24 and row
        // 9 matches bar 15.
        EXPECT_EQ(swatches[n]->getColor(), bars[kTwentyFive.size() - 1 - n]->getColor()) << "row " << n;
    }
}

// A number of stored games and the number of bars expected for it. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct ManyCase {
    const char* name;
    int games;
    size_t bars;
};

class ManyGamesTest : public ScoresViewTest, public ::testing::WithParamInterface<ManyCase> {};

TEST_P(ManyGamesTest, BarsNarrowToFitTheChartAndSharedBarsShowTheirBest) {
    // Scores below 80 except one full board as the sixth game.
    const int games = GetParam().games;
    // One recursive statement numbers the games from 0 and inserts them, since gamesScoring()
    // stops at 31. Scores are i * 7 % 80, so 79 at most, apart from the 100 at i = 5. That makes
    // the full board the single best game and easy to find in whichever bar it falls.
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + std::to_string(games) +
        ") INSERT INTO scores (score, time, date, isLast) SELECT CASE WHEN i = 5 THEN 100 ELSE i * 7 % 80 END, "
        "'00:01:00', '2026-01-01 00:00:00', i + 1 = " +
        std::to_string(games) + " FROM n;";
    ASSERT_TRUE(DBEngine::execute(sql.c_str()));
    startGame();
    openScoresView();

    const auto bars = onPage("scoreBar");
    ASSERT_EQ(bars.size(), GetParam().bars);
    const Rect chart = onPage("scoreChart").at(0)->getBoundingBox();
    // Games per bar, rounded up. 301 games in 151 bars give (301 + 150) / 151 = 2, and 1000 games
    // in 250 bars give 1249 / 250 = 4.
    const size_t perBar = (static_cast<size_t>(games) + bars.size() - 1) / bars.size();
    for (size_t i = 0; i < bars.size(); ++i) {
        const Rect bar = bars[i]->getBoundingBox();
        EXPECT_GT(bar.size.width, 0.f);
        // The margin of 0.001 allows for float rounding in bars placed exactly at the chart's
        // edges.
        EXPECT_GE(bar.origin.x, chart.origin.x - 1e-3f) << "bar " << i;
        EXPECT_LE(bar.origin.x + bar.size.width, chart.origin.x + chart.size.width + 1e-3f) << "bar " << i;
        EXPECT_LE(bar.size.height, chart.size.height + 1e-3f);
    }
    // Finds the bar that holds game index 5. With four games to a bar it is bar 1, which covers
    // indexes 4 to 7 with scores 28, 100, 42 and 49. It must reach the full 50 units, so a shared
    // bar showing an average or its last game fails.
    EXPECT_FLOAT_EQ(bars[5 / perBar]->getContentSize().height, kChartHeight) << "the full board's bar";
    EXPECT_EQ(textsOf("rowScore").size(), std::min<size_t>(10, static_cast<size_t>(games)));
    EXPECT_EQ(textOf("gameCount"), std::to_string(games) + (games == 1 ? " GAME RECORDED" : " GAMES RECORDED"));
}

// The cases stand on both sides of the point where bars begin to be shared. At 300 games each has
// its own bar; at 301 they pair up into 150 full bars and one with a single game, so the count
// drops to 151.
INSTANTIATE_TEST_SUITE_P(Counts, ManyGamesTest,
                         ::testing::Values(ManyCase{"six", 6, 6}, ManyCase{"a_carrousel_and_more", 27, 27},
                                           ManyCase{"as_many_as_bars", ScoresView::kMaxBars, 300},
                                           ManyCase{"one_more_than_bars", ScoresView::kMaxBars + 1, 151},
                                           ManyCase{"a_thousand", 1000, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoresViewTest, UnreadableStoreIsSaidSoNotShownAsNoGames) {
    store(gamesScoring({40, 90}));
    startGame();
    // Closed after the launch and before the page opens, so that it is the page's own reading that
    // fails. The game count must then be missing altogether, because "0 GAMES RECORDED" would
    // claim an empty table.
    DBEngine::close();
    openScoresView();
    EXPECT_EQ(textOf("notice"), "SCORES UNAVAILABLE");
    EXPECT_TRUE(onPage("gameCount").empty());
    EXPECT_TRUE(onPage("scoreBar").empty());
}

// Another program holding the file in exclusive locking mode from before the launch: the page says
// the scores are busy, and fills itself once the program lets go.
TEST_F(ScoresViewTest, StoreHeldByAnotherProgramIsSaidBusyUntilItCanBeRead) {
    store(gamesScoring({40, 90}));
    restartEngine();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(folder.file("vorlen.sqlite3").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // Setting time to itself writes without changing a value the test checks later. With the
    // exclusive mode set first, SQLite keeps the file lock beyond the transaction.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE scores SET time = time;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Reopened only now, so that the store meets the lock from its first access. Opening is still
    // expected to succeed; it is the page that reports the scores as busy.
    openScores();
    startGame();
    openScoresView();
    EXPECT_EQ(textOf("notice"), "SCORES BUSY");
    EXPECT_EQ(textOf("noticeDetail"), "ANOTHER PROGRAM IS USING THE SCORE FILE");
    frames(120);
    EXPECT_EQ(textOf("notice"), "SCORES BUSY") << "shown as free while it is held";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    // In exclusive locking mode COMMIT alone does not give up the lock; closing the connection
    // does. The view stays open meanwhile, so the two games that appear within 60 frames show that
    // the page reads again by itself.
    sqlite3_close(other);
    frames(60);
    EXPECT_TRUE(onPage("notice").empty());
    EXPECT_EQ(textOf("gameCount"), "2 GAMES RECORDED");
    EXPECT_EQ(onPage("scoreBar").size(), 2u);
}

TEST_F(ScoresViewTest, AfterADamagedFileWasKeptAsideShowsTheGamesRecordedSince) {
    store(gamesScoring({90, 95}));
    // The store must let go of the file before its content is replaced underneath it.
    DBEngine::close();
    const std::string damaged(4096, '\x5a');
    // The stream is a temporary, so it is closed and its bytes are written by the end of this
    // statement, before the store opens the file. A block of one repeated byte lacks the header
    // SQLite looks for.
    std::ofstream(folder.file("vorlen.sqlite3"), std::ios::binary | std::ios::trunc) << damaged;
    openScores();
    startGame();
    openScoresView();
    EXPECT_EQ(textOf("notice"), "NO RESULTS YET") << "the old games are not in the new file";
    EXPECT_EQ(textOf("gameCount"), "0 GAMES RECORDED");
    // The page takes the game's touches while it is open, so it has to go before playGame() can
    // tap cells.
    tapNode("CloseButton");

    playGame(12);
    openScoresView();
    EXPECT_EQ(textOf("gameCount"), "1 GAME RECORDED");
    EXPECT_EQ(textsOf("rowScore"), std::vector<std::string>{"12"});
    EXPECT_EQ(onPage("scoreBar").size(), 1u);
    EXPECT_EQ(textOf("starCount"), game().getStarsLabel()->getString());

    // The damaged file is still there, untouched, under another name.
    std::vector<std::string> kept;
    // The rest of the kept file's name is left open, so it is found by its prefix. Exactly one
    // match is required, and its bytes are compared with what was written, which shows it was
    // moved aside and not repaired or emptied.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("vorlen.sqlite3.damaged-")) kept.push_back(entry.path().string());
    }
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

// --- the same counts as the HUD

struct HudCase {
    const char* name;
    std::vector<int> scores;
};

class CountsLikeTheHudTest : public ScoresViewTest, public ::testing::WithParamInterface<HudCase> {};

// Compares the page with the labels of the running game and not with fixed numbers, so a change of
// the award steps needs no change here. What it guards is that both places count alike.
TEST_P(CountsLikeTheHudTest, StarsAndCrownsEqualTheHudsCounts) {
    store(gamesScoring(GetParam().scores));
    startGame();
    openScoresView();
    EXPECT_EQ(textOf("starCount"), game().getStarsLabel()->getString());
    EXPECT_EQ(textOf("crownCount"), game().getCrownsLabel()->getString());
}

// The lists cover no games, games below 80, one score for each of several award steps, the same
// full score twice, and scores close to the limits, where two separate countings would be most
// likely to differ.
INSTANTIATE_TEST_SUITE_P(Records, CountsLikeTheHudTest,
                         ::testing::Values(HudCase{"none", {}}, HudCase{"below_80", {12, 7}},
                                           HudCase{"every_star_step", {85, 93, 96, 100}},
                                           HudCase{"two_full_boards", {100, 100}},
                                           HudCase{"edges", {79, 80, 90, 91, 94, 95, 99}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoresViewTest, AGameJustPlayedShowsUpWithTheHudsCounts) {
    store(gamesScoring({30, 95}));
    startGame();
    // This game goes through the real saving code, after two rows that were stored directly. The
    // page must therefore put 85 above the two older scores.
    playGame(85);
    openScoresView();

    EXPECT_EQ(textOf("gameCount"), "3 GAMES RECORDED");
    EXPECT_EQ(textsOf("rowScore"), (std::vector<std::string>{"85", "95", "30"}));
    // A fixed number as well as the comparison with the HUD: two counts that were wrong in the
    // same way would still equal each other.
    EXPECT_EQ(textOf("starCount"), "4");
    EXPECT_EQ(textOf("starCount"), game().getStarsLabel()->getString());
    EXPECT_EQ(textOf("crownCount"), game().getCrownsLabel()->getString());
}

// --- modality and every way out

TEST_F(ScoresViewTest, PausesTheGameAndTakesItsTouches) {
    startGame();
    openScoresView();
    const int elapsed = game().getElapsedSeconds();
    EXPECT_FALSE(game().isTouchEnabled());
    EXPECT_TRUE(game().getBoard()->isPaused());
    // At 60 frames a second this is three seconds, enough for a clock that was still running to
    // move on by at least two.
    frames(180);
    EXPECT_EQ(game().getElapsedSeconds(), elapsed);
    EXPECT_EQ(openView()->getLocalZOrder(), 120);
}

enum class CloseRoute { CloseButton, Escape, CloseTopView };

class CloseRouteTest : public ScoresViewTest, public ::testing::WithParamInterface<CloseRoute> {
protected:
    // Performs the closing step of the current case. CloseTopView also checks the return value,
    // which must be true while a view is open; the test later expects false once it is gone.
    void close() {
        switch (GetParam()) {
            case CloseRoute::CloseButton: tapNode("CloseButton"); break;
            case CloseRoute::Escape: game().onKey("Escape", false); break;
            case CloseRoute::CloseTopView: EXPECT_TRUE(game().closeTopView()); break;
        }
    }
};

std::string routeName(const ::testing::TestParamInfo<CloseRoute>& info) {
    switch (info.param) {
        case CloseRoute::CloseButton: return "close_button";
        case CloseRoute::Escape: return "escape";
        case CloseRoute::CloseTopView: return "close_top_view";
    }
    // Needed for the compiler, as an enum variable could hold a value outside the three routes.
    // Leaving default out of the switch lets it warn when a new route has no name.
    return "unknown";
}

TEST_P(CloseRouteTest, ClosesAndHandsTouchAndTheClockBack) {
    startGame();
    openScoresView();
    const int elapsed = game().getElapsedSeconds();
    close();

    EXPECT_EQ(openView(), nullptr);
    // Touch has to be handed back exactly once, with the value true, whichever route was taken. A
    // route that announced it twice would fail here even though the final state was right.
    EXPECT_EQ(eventCount("enableTouch"), 1);
    EXPECT_EQ(enableValues, std::vector<bool>{true});
    EXPECT_TRUE(game().isTouchEnabled());
    EXPECT_FALSE(game().getBoard()->isPaused());
    // At 60 frames a second this is 2.5 seconds, so the whole-second clock must gain at least two
    // wherever within a second it was stopped.
    frames(150);
    EXPECT_GE(game().getElapsedSeconds(), elapsed + 2) << "the clock runs again";
    tap(game().getBoard()->cellCentreWorld(4, 4));
    EXPECT_EQ(game().getScore(), 1) << "the board takes taps again";
    EXPECT_FALSE(game().closeTopView()) << "nothing is left to close";
}

INSTANTIATE_TEST_SUITE_P(Routes, CloseRouteTest,
                         ::testing::Values(CloseRoute::CloseButton, CloseRoute::Escape, CloseRoute::CloseTopView),
                         routeName);

// --- layout on every frame

class ScoresLayoutTest : public ScoresViewTest, public ::testing::WithParamInterface<platform::Size> {
protected:
    // Left empty on purpose, so that the inherited set-up does not start an engine in the standard
    // frame. The test starts it in the frame of its case and then has to open the store itself.
    void SetUp() override {}
};

bool overlap(const Rect& a, const Rect& b) {
    // Boxes that only touch, or overlap by less than 0.001, count as apart. One from 0 to 10 and
    // another from 10 to 20 do not overlap, since 10 + 0.001 < 10 is false. Both directions must
    // overlap for the result to be true.
    const float eps = 1e-3f;
    return a.origin.x + eps < b.origin.x + b.size.width && b.origin.x + eps < a.origin.x + a.size.width &&
           a.origin.y + eps < b.origin.y + b.size.height && b.origin.y + eps < a.origin.y + a.size.height;
}

TEST_P(ScoresLayoutTest, EveryTextAndBarStaysInThePanelAndClearOfTheOthers) {
    startEngine(GetParam());
    openScores();
    // The widest texts the page can meet, and some no game writes.
    std::vector<StoredGame> games = gamesScoring(kTwentyFive);
    // The replaced games are the four newest, so all of them appear as rows as well as bars. Index
    // 24 becomes row 0 and index 23 row 1. The scores 100000 and -5 lie outside 0 to 100, and
    // their bars must still stay inside the panel.
    games[24] = {100, "123:59:59", "2026-12-31 23:59:59"};
    games[23] = {17, "00:00:01 AND A TIME TEXT FAR LONGER THAN ANY CLOCK", "NOT A DATE AT ALL, AND LONG TOO"};
    games[22] = {100000, "00:01:00", "2026-12-30 10:00:00"};
    games[21] = {-5, "00:01:00", "2026-12-30 10:00:00"};
    store(games);
    startGame();
    openScoresView();

    // The panel is taken to be square: its width serves as the limit in both directions below.
    const float side = panel()->getContentSize().width;
    const Rect close = boxInPanel(*panel()->getChildByName("CloseButton"));
    std::vector<std::pair<std::string, Rect>> texts;
    for (const auto& child : page().getChildren()) {
        const Rect box = boxInPanel(*child);
        SCOPED_TRACE(child->getName());
        EXPECT_GE(box.origin.x, -1e-3f);
        EXPECT_GE(box.origin.y, -1e-3f);
        EXPECT_LE(box.origin.x + box.size.width, side + 1e-3f);
        EXPECT_LE(box.origin.y + box.size.height, side + 1e-3f);
        EXPECT_FALSE(overlap(box, close)) << "under the close button";
        // Only labels and sprites are compared with each other afterwards. Nodes of other types
        // are held to the panel's edges and kept off the close button, but may lie over one
        // another.
        if (dynamic_cast<const platform::Label*>(child.get()) || dynamic_cast<const platform::Sprite*>(child.get())) {
            texts.emplace_back(child->getName(), box);
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        // Starting after i compares each pair once and no box with itself.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(texts[i].second, texts[j].second)) << texts[i].first << " and " << texts[j].first;
        }
    }
    // Row 1 is game index 23, whose date text cannot be read as a date. A dash must stand there
    // instead of the raw text.
    EXPECT_EQ(textsOf("rowDate").at(1), "-") << "a stored text that is no date";
}

INSTANTIATE_TEST_SUITE_P(Frames, ScoresLayoutTest, testsupport::referenceFrames(), testsupport::frameCaseName);

}  // namespace
