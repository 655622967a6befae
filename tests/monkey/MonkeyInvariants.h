// MonkeyInvariants.h: what must hold on the game screen after every step of the monkey, whatever
// it did: one board once a new game settles, score and history in step, the undo budget shown as
// stored, at most one last result in the score file, touch off exactly under a modal panel, and
// no pointer of the screen or the board to a node that left the tree.
#pragma once

#include <memory>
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

    std::string databasePath_;
    sqlite3* db_ = nullptr;
    // The intro being watched, and the game time it was first seen.
    std::weak_ptr<platform::Node> intro_;
    double introSeen_ = 0;
};

}  // namespace monkey
