// MonkeyInvariants.h: what must hold on the game screen after every step of the monkey, whatever
// it did: one board once a new game settles, score and history in step, every visit a legal jump
// to a new cell, the undo budget shown as stored and never above what refills and requested
// rewards allow, a result recorded exactly when the recording rule says so, at most one last
// result in the score file, touch off exactly under a modal panel, no error line in the log but
// those the monkey provokes, and no pointer of the screen or the board to a node that left the tree.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

struct sqlite3;

namespace platform {
class Node;
}

namespace monkey {

class MonkeyGame;

class MonkeyInvariants {
public:
    explicit MonkeyInvariants(std::string databasePath) : databasePath_(std::move(databasePath)) {}
    ~MonkeyInvariants();
    MonkeyInvariants(const MonkeyInvariants&) = delete;
    MonkeyInvariants& operator=(const MonkeyInvariants&) = delete;

    // Empty when everything holds; otherwise what does not.
    std::string check(const MonkeyGame& game);

private:
    std::string checkBoard(const MonkeyGame& game);
    std::string checkScore(const MonkeyGame& game) const;
    std::string checkUndo(const MonkeyGame& game) const;
    std::string checkTouch(const MonkeyGame& game) const;
    std::string checkReferences(const MonkeyGame& game) const;
    std::string checkScoreFile();
    std::string checkMoves(const MonkeyGame& game) const;
    std::string checkBudgetBound(const MonkeyGame& game);
    std::string checkRecording(const MonkeyGame& game);
    std::string checkLog(const MonkeyGame& game);
    bool openScoreFile(std::string& problem);

    std::string databasePath_;
    sqlite3* db_ = nullptr;
    // The intro being watched, and the game time it was first seen.
    std::weak_ptr<platform::Node> intro_;
    double introSeen_ = 0;
    // The budget at the last check, and the undos credited beyond refills since the launch.
    std::optional<int> budget_;
    long credited_ = 0;
    // The score file while a game runs: its rows and the last result's score, if any.
    bool over_ = false;
    long rowsBefore_ = 0;
    std::optional<int> lastBefore_;
    size_t logChecked_ = 0;
    bool launchSeen_ = false;
};

}  // namespace monkey
