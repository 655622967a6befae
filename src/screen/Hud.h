// Hud.h: the HUD around the board: buttons, captions, the score, the star and crown counts, the
// undo budget on its button and the "CURRENT:" and "LAST:" rows.
#pragma once

#include <memory>

namespace platform {
class Label;
class Node;
class Preload;
}  // namespace platform

namespace screen {

class Hud {
public:
    // Lays itself out on `screen`, which owns its nodes.
    explicit Hud(platform::Node& screen);
    // Its pictures, decoded ahead so that the game screen's first frame need not decode them.
    static void preload(platform::Preload& preload);

    void setup();
    // The budget on the undo button; "+" when it is empty.
    void showUndoBudget(int budget);
    // The number on the score button.
    void showScore(int score);
    // The "CURRENT:" row: the running game's score and clock.
    void displayCurrentScore(int score, int elapsedSeconds);
    // The "LAST:" row from the last recorded result, and the counts of stars and crowns.
    void displayLastScore();
    void displayStars();

    platform::Label* getUndoLabel() const { return undoLabel; }
    platform::Label* getScoreLabel() const { return scoreLabel; }
    platform::Label* getCurrentScoreLabel() const { return currentScoreLabel; }
    platform::Label* getCurrentTimeLabel() const { return currentTimeLabel; }
    platform::Label* getLastScoreLabel() const { return lastScoreLabel; }
    platform::Label* getLastSeparatorLabel() const { return lastSeparatorLabel; }
    platform::Label* getLastTimeLabel() const { return lastTimeLabel; }
    platform::Label* getStarsLabel() const { return starsLabel; }
    platform::Label* getCrownsLabel() const { return crownsLabel; }

private:
    void addChild(const std::shared_ptr<platform::Node>& node, int z);

    platform::Node& screen;
    platform::Label* undoLabel = nullptr;
    platform::Label* scoreLabel = nullptr;
    platform::Label* currentSeparatorLabel = nullptr;
    platform::Label* currentScoreLabel = nullptr;
    platform::Label* currentTimeLabel = nullptr;
    platform::Label* lastSeparatorLabel = nullptr;
    platform::Label* lastScoreLabel = nullptr;
    platform::Label* lastTimeLabel = nullptr;
    platform::Label* starsLabel = nullptr;
    platform::Label* crownsLabel = nullptr;
};

}  // namespace screen
