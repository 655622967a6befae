// MonkeyInvariants.cpp: each invariant read from the live node tree, the settings and the score file.
// Pointers held by the game are compared, never followed, until the tree shows they are alive.
#include "MonkeyInvariants.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <unordered_set>
#include <vector>

#include "MonkeyGame.h"
#include "app/IntroScene.h"
#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "persistence/Settings.h"
#include "platform/draw/Label.h"
#include "rules/UndoBudget.h"
#include "screen/GUILayer.h"
#include "views/HelpView.h"
#include "views/ScoresView.h"
#include "views/SettingsView.h"

namespace monkey {

namespace {
// The intro fades in and out over 1.5 s; a few frames of slack for the step that saw it first.
constexpr double kIntroSeconds = 1.5 + 5.0 / 60.0;
constexpr int kMaxScore = 100;
// A result at or above this is always recorded.
constexpr int kAlwaysRecorded = 80;

// Lines that say something failed, and among them those the monkey's own inputs provoke (noise
// and unasked-for answers from the host).
constexpr std::array<const char*, 6> kErrorWords{"rror", "ailed", "cannot", "damaged", "unusable", "could not"};
constexpr std::array<const char*, 2> kProvoked{"host message dropped", "no rewarded advertisement was asked for"};
// The launch on a fresh data folder probes for the score table before it makes it.
constexpr const char* kFreshInstall = "Error executing SQL statement: no such table: scores";

using Cell = std::pair<int, int>;

// Derives the cell from the item's position, with the grid ten cells to a side. On a grid 500 wide
// a cell is 50, so an item at x = 125 is in column floor(2.5) = 2. It follows both the grid and
// the item, so checkReferences() must have passed first.
Cell cellOf(const board::GameScene& board, const platform::Node& item) {
    const platform::Size side = board.getGrid()->getContentSize();
    const platform::Vec2 p = item.getPosition();
    return {static_cast<int>(std::floor(p.x / (side.width / 10))),
            static_cast<int>(std::floor(p.y / (side.height / 10)))};
}

// A jump goes three cells along a row or column, or two along both: from (4, 4) to (7, 4) or (6,
// 2), but not to (5, 5) or (7, 7).
bool isJump(Cell from, Cell to) {
    const int dc = std::abs(to.first - from.first), dr = std::abs(to.second - from.second);
    return (dc == 3 && dr == 0) || (dc == 0 && dr == 3) || (dc == 2 && dr == 2);
}

template <typename T>
int countChildren(const platform::Node& parent) {
    const auto children = parent.getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [](const auto& c) { return dynamic_cast<const T*>(c.get()) != nullptr; }));
}

// Compares addresses and does not dereference node, so it may be given a pointer to a node that is
// already gone.
bool isChild(const platform::Node& parent, const platform::Node* node) {
    for (const auto& child : parent.getChildren()) {
        if (child.get() == node) return true;
    }
    return false;
}

std::unordered_set<const platform::Node*> subtree(const platform::Node& root) {
    std::unordered_set<const platform::Node*> nodes;
    const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
        nodes.insert(&node);
        for (const auto& child : node.getChildren()) walk(*child);
    };
    walk(root);
    return nodes;
}

bool modalViewOpen(const screen::GUILayer& layer) {
    const int pausing = countChildren<views::HelpView>(layer) + countChildren<views::SettingsView>(layer) +
                        countChildren<views::ScoresView>(layer);
    return pausing > 0;
}
}  // namespace

// Closing a null handle is a harmless no-op in SQLite, so this also covers a run in which the
// score file was not opened.
MonkeyInvariants::~MonkeyInvariants() {
    sqlite3_close(db_);
}

// Runs the checks in turn and returns the first problem found, or an empty string.
// checkReferences() has to come first: later checks dereference the board, the visited dots and
// the undo label that it has shown to be in the tree. Several checks compare one call with the
// next, so steps taken between two calls are seen as a single change.
std::string MonkeyInvariants::check(const MonkeyGame& game) {
    if (!game.screen()) return {};
    for (const auto& part :
         {&MonkeyInvariants::checkReferences, &MonkeyInvariants::checkScore, &MonkeyInvariants::checkUndo,
          &MonkeyInvariants::checkTouch, &MonkeyInvariants::checkMoves}) {
        std::string problem = (this->*part)(game);
        if (!problem.empty()) return problem;
    }
    // These update the checker's own state and so are not const; a braced list needs a single
    // member pointer type, hence the second loop.
    for (const auto& part : {&MonkeyInvariants::checkBoard, &MonkeyInvariants::checkBudgetBound,
                             &MonkeyInvariants::checkRecording, &MonkeyInvariants::checkLog}) {
        std::string problem = (this->*part)(game);
        if (!problem.empty()) return problem;
    }
    return checkScoreFile();
}

std::string MonkeyInvariants::checkMoves(const MonkeyGame& game) const {
    const board::GameScene* board = game.screen()->getBoard();
    if (!board) return {};
    std::set<Cell> seen;
    const auto& history = board->getHistory();
    for (size_t i = 0; i < history.size(); ++i) {
        const Cell cell = cellOf(*board, *history[i].item);
        const std::string where = "(" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")";
        if (!seen.insert(cell).second) return "visit " + std::to_string(i) + " repeats the cell " + where;
        // The first visit may be on any cell; from then on each is measured against the one
        // before. After (4, 4) and (7, 4), a visit to (7, 6) differs by 0 and 2 and is reported.
        if (i == 0) continue;
        const Cell from = cellOf(*board, *history[i - 1].item);
        if (!isJump(from, cell)) {
            return "visit " + std::to_string(i) + " to " + where + " is no jump from (" + std::to_string(from.first) +
                   ", " + std::to_string(from.second) + ")";
        }
    }
    return {};
}

// Keeps a running total of undos that refills cannot explain and compares it with the rewards
// asked for. If the budget was 2 above full and is now 3 above, the ceiling is 2 above and
// credited_ grows by 1; a rise from below full up to full adds nothing.
std::string MonkeyInvariants::checkBudgetBound(const MonkeyGame& game) {
    const int now = game.screen()->getUndoBudget();
    // Refills stop at a full budget; anything above it, or above a budget already past it, is a
    // reward, and each needs a request of its own.
    const int ceiling = std::max(budget_.value_or(rules::UndoBudget::kFull), rules::UndoBudget::kFull);
    if (now > ceiling) credited_ += now - ceiling;
    budget_ = now;
    if (credited_ <= game.rewardRequests()) return {};
    return "the undo budget is " + std::to_string(now) + " after " + std::to_string(credited_) +
           " undos credited beyond refills, but only " + std::to_string(game.rewardRequests()) +
           " rewarded advertisements were asked for";
}

// Judges the moment a game ends by comparing the score table now with the table as it was at the
// last check before the end.
std::string MonkeyInvariants::checkRecording(const MonkeyGame& game) {
    std::string problem;
    if (!openScoreFile(problem)) return problem;
    long rows = 0;
    std::optional<int> last;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*), (SELECT score FROM scores WHERE isLast = 1) FROM scores", -1,
                           &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
        problem = std::string("cannot read the results: ") + sqlite3_errmsg(db_);
    } else {
        rows = sqlite3_column_int64(statement, 0);
        // NULL means that no row is marked as last. It has to be told apart from a real score of
        // 0, since sqlite3_column_int() would return 0 for both.
        if (sqlite3_column_type(statement, 1) != SQLITE_NULL) last = sqlite3_column_int(statement, 1);
    }
    // Reached on success and failure alike, after the error text has been read. A statement that
    // returned a row can hold a read lock on the file until it is finalized, which would get in
    // the way of the game's writes.
    sqlite3_finalize(statement);
    if (!problem.empty()) return problem;

    const screen::GUILayer& layer = *game.screen();
    const bool over = layer.getEndPanel() != nullptr;
    // True at just the first check that sees the end panel; later checks of the same finished game
    // skip the comparison.
    if (over && !over_) {
        const int score = layer.getScore();
        // With a last result of 60, a score of 61 is recorded and 60 is not; with a last result of
        // 90, 85 still is, because it reaches 80, and 79 is not.
        const bool expected = !lastBefore_ || score > *lastBefore_ || score >= kAlwaysRecorded;
        const bool recorded = rows == rowsBefore_ + 1 && last == score;
        if (expected && !recorded) {
            problem = "the game ended with " + std::to_string(score) + " but it was not recorded (last result " +
                      (lastBefore_ ? std::to_string(*lastBefore_) : "none") + ")";
        } else if (!expected && rows != rowsBefore_) {
            // lastBefore_ holds a value here: without a last result, expected is true and this
            // branch is not taken.
            problem = "the game ended with " + std::to_string(score) +
                      " and was recorded although the last result is " + std::to_string(*lastBefore_);
        }
    }
    over_ = over;
    // The baseline stands still while the game is over, so the row written at the end does not
    // become part of what it is compared with.
    if (!over) {
        rowsBefore_ = rows;
        lastBefore_ = last;
    }
    return problem;
}

// Reads on from logChecked_, so a call looks just at lines it has not yet passed. A reported line
// is not passed, and a further call would report it again.
std::string MonkeyInvariants::checkLog(const MonkeyGame& game) {
    const auto& lines = game.logLines();
    for (; logChecked_ < lines.size(); ++logChecked_) {
        const std::string& line = lines[logChecked_];
        const auto has = [&line](const char* fragment) { return line.find(fragment) != std::string::npos; };
        if (std::none_of(kErrorWords.begin(), kErrorWords.end(), has)) continue;
        if (std::any_of(kProvoked.begin(), kProvoked.end(), has)) continue;
        if (!launchSeen_ && line == kFreshInstall) continue;
        return "an error line in the log: " + line;
    }
    // The missing table is excused only until one whole pass over the log has succeeded; after
    // that the same line is a problem.
    launchSeen_ = true;
    return {};
}

bool MonkeyInvariants::openScoreFile(std::string& problem) {
    if (db_) return true;
    if (sqlite3_open_v2(databasePath_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return true;
    // The message must be fetched before the close, as a failed open usually still leaves a handle
    // that holds it. Resetting db_ makes the next call try again.
    problem = "cannot open the score file " + databasePath_ + ": " + sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

// The screen may hold one board and one intro at most, and needs at least one of the two. An intro
// is timed from the first check that saw it and is reported once it has lasted more than about
// 1.58 s of game time.
std::string MonkeyInvariants::checkBoard(const MonkeyGame& game) {
    const screen::GUILayer& layer = *game.screen();
    const int boards = countChildren<board::GameScene>(layer);
    if (boards > 1) return std::to_string(boards) + " boards on the game screen";
    const int intros = countChildren<app::IntroScene>(layer);
    if (intros > 1) return std::to_string(intros) + " intro overlays on the game screen";
    platform::Node* intro = layer.getIntro();
    if (!intro) {
        intro_.reset();
        if (!layer.getBoard()) return "no intro running and no board";
        return {};
    }
    const auto current = intro->shared_from_this();
    // intro_ does not keep the intro alive, and lock() gives null once it is destroyed. A new
    // intro at the same address is therefore not taken for the old one and gets its own start
    // time.
    if (intro_.lock() != current) {
        intro_ = current;
        introSeen_ = game.gameTime();
    } else if (game.gameTime() - introSeen_ > kIntroSeconds) {
        return "the intro has run for " + std::to_string(game.gameTime() - introSeen_) + " s without a board";
    }
    return {};
}

std::string MonkeyInvariants::checkScore(const MonkeyGame& game) const {
    const screen::GUILayer& layer = *game.screen();
    const board::GameScene* board = layer.getBoard();
    const int visits = board ? static_cast<int>(board->getHistory().size()) : 0;
    // Twelve visited dots mean a score of 12 during play and 13 once the end panel is up; with 100
    // visited, the cap keeps the final score at 100.
    const int expected = layer.getEndPanel() ? std::min(visits + 1, kMaxScore) : visits;
    if (layer.getScore() == expected) return {};
    return "score " + std::to_string(layer.getScore()) + " but " + std::to_string(visits) + " visited dots" +
           (layer.getEndPanel() ? " and the game is over" : "");
}

std::string MonkeyInvariants::checkUndo(const MonkeyGame& game) const {
    const screen::GUILayer& layer = *game.screen();
    const int stored = persistence::Settings::getInstance()->getUndo();
    // Three stored undos show as "3", while zero shows as "+".
    const std::string expected = stored > 0 ? std::to_string(stored) : "+";
    const std::string shown = layer.getUndoLabel()->getString();
    if (shown != expected) {
        return "the undo button shows \"" + shown + "\" but " + std::to_string(stored) + " is stored";
    }
    if (layer.getUndoBudget() != stored) {
        return "the game screen's undo budget is " + std::to_string(layer.getUndoBudget()) + " but " +
               std::to_string(stored) + " is stored";
    }
    return {};
}

std::string MonkeyInvariants::checkTouch(const MonkeyGame& game) const {
    const screen::GUILayer& layer = *game.screen();
    const bool modal = modalViewOpen(layer) || layer.getEndPanel();
    // Touch has to be the opposite of modal, so two unequal values are the good case and equal
    // ones are reported.
    if (layer.isTouchEnabled() != modal) return {};
    return modal ? "touch is on under a help, settings or scores view or the end panel"
                 : "touch is off with no help, settings or scores view and no end panel";
}

std::string MonkeyInvariants::checkReferences(const MonkeyGame& game) const {
    const screen::GUILayer& layer = *game.screen();
    // A null board, intro, end panel or refill panel is allowed; one that is set must be a direct
    // child of the screen before anything follows it.
    if (layer.getBoard() && !isChild(layer, layer.getBoard())) return "the screen's board is not on the screen";
    if (layer.getIntro() && !isChild(layer, layer.getIntro())) return "the screen's intro is not on the screen";
    if (layer.getEndPanel() && !isChild(layer, layer.getEndPanel())) return "the screen's end panel is not on it";
    if (layer.getUndoTimerPanel() && !isChild(layer, layer.getUndoTimerPanel())) {
        return "the undo refill panel is not on the screen";
    }
    const auto nodes = subtree(layer);
    const std::vector<std::pair<const char*, const platform::Node*>> labels{
        {"undo", layer.getUndoLabel()},
        {"score", layer.getScoreLabel()},
        {"current score", layer.getCurrentScoreLabel()},
        {"current time", layer.getCurrentTimeLabel()},
        {"last score", layer.getLastScoreLabel()},
        {"last separator", layer.getLastSeparatorLabel()},
        {"last time", layer.getLastTimeLabel()},
        {"stars", layer.getStarsLabel()},
        {"crowns", layer.getCrownsLabel()},
    };
    for (const auto& [what, label] : labels) {
        // These labels are required: a null pointer is not in the set and is reported like a stray
        // one.
        if (!nodes.count(label)) return std::string("the ") + what + " label is not on the screen";
    }
    if (layer.getUndoTimerLabel() && !nodes.count(layer.getUndoTimerLabel())) {
        return "the undo refill countdown is not on the screen";
    }
    if (const endgame::EndScene* panel = layer.getEndPanel()) {
        const auto own = subtree(*panel);
        if (panel->getScoreLabel() && !own.count(panel->getScoreLabel())) return "the end panel's score label left it";
        if (panel->getRatingLabel() && !own.count(panel->getRatingLabel())) return "the end panel's rating left it";
    }
    const board::GameScene* board = layer.getBoard();
    if (!board) return {};
    const platform::Node* grid = board->getGrid();
    if (!grid || !isChild(*board, grid)) return "the board's grid is not on the board";
    if (board->getCurrentDot() && !isChild(*grid, board->getCurrentDot())) return "the current-position marker left";
    const auto& history = board->getHistory();
    for (size_t i = 0; i < history.size(); ++i) {
        // A visited dot must have its item, while its path may be null.
        if (!history[i].item || !isChild(*grid, history[i].item)) {
            return "visited dot " + std::to_string(i) + " of " + std::to_string(history.size()) + " is not on the grid";
        }
        if (history[i].path && !isChild(*grid, history[i].path)) {
            return "the path to visited dot " + std::to_string(i) + " is not on the grid";
        }
    }
    return {};
}

// At most one row may carry the last-result mark; none at all is accepted too.
std::string MonkeyInvariants::checkScoreFile() {
    std::string problem;
    if (!openScoreFile(problem)) return problem;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM scores WHERE isLast = 1", -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
        problem = std::string("cannot count the last results: ") + sqlite3_errmsg(db_);
    } else if (const int marked = sqlite3_column_int(statement, 0); marked > 1) {
        problem = std::to_string(marked) + " rows are marked as the last result";
    }
    sqlite3_finalize(statement);
    return problem;
}

}  // namespace monkey
