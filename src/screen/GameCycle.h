// GameCycle.h: one game after another on the game screen: the intro, the board, the clock, the
// end panel and the record of the result, and the advertisement cadence between games.
#pragma once

#include <memory>
#include <optional>

#include "persistence/SavedGame.h"
#include "platform/draw/Preload.h"
#include "screen/IntroMaker.h"

namespace platform {
class Node;
}
namespace board {
class GameScene;
}
namespace endgame {
class EndScene;
}

namespace screen {

class GUILayer;

class GameCycle {
public:
    // Plays its games on `screen`, which owns it; new games open with the overlay `makeIntro` makes.
    GameCycle(GUILayer& screen, IntroMaker makeIntro);

    void newGame();
    void gameOver();
    void saveScore();
    void showAd();
    void rateGame();
    void updateTimer(float dt);
    void stopTimer();
    // Saves the running game for the next launch, or leaves none when no game runs or it ended.
    void saveProgress();
    // Queues what the end panel shows and plays, and the next game's music, and loads it over the
    // next frames.
    void startPreload();

    int getElapsedSeconds() const { return elapsedSeconds; }
    int getGamesSinceAd() const { return gamesSinceAd; }
    bool isPreloaded() const { return preloaded.done(); }
    board::GameScene* getBoard() const { return board; }
    endgame::EndScene* getEndPanel() const { return endPanel; }
    platform::Node* getIntro() const { return intro; }

private:
    // Stops the running intro and its pending call-back.
    void dropIntro();
    // The intro's last step: the board of the new game.
    void presentBoard();

    GUILayer& screen;
    // What the end of a game shows and plays, loaded during the first intro and kept.
    platform::Preload preloaded;
    std::shared_ptr<platform::Node> keptIntro;
    int elapsedSeconds = 0;
    IntroMaker makeIntro;
    platform::Node* intro = nullptr;
    board::GameScene* board = nullptr;
    endgame::EndScene* endPanel = nullptr;
    int gamesSinceAd = 0;
    // The saved game the first board of this launch plays back; read before anything is saved.
    std::optional<persistence::SavedGame> resumed;
    bool launched = false;
};

}  // namespace screen
