// ReplayScene.h: a recorded game played again over the scores view: the board drawn move by move
// as it was played, four moves a second, with the score counting; a tap on the board shows the
// whole game at once, the close button takes the replay away.
#pragma once

#include <memory>
#include <vector>

#include "persistence/SavedGame.h"
#include "platform/draw/Layer.h"

namespace board {
class GameScene;
}
namespace platform {
class Label;
class Touch;
}  // namespace platform

namespace views {

class ReplayScene : public platform::LayerColor {
public:
    static constexpr float kSecondsPerMove = 0.25f;

    // A replay of a recorded game (legal moves, with the skin and colours it was drawn with), or
    // null when it cannot be made.
    static std::shared_ptr<ReplayScene> create(persistence::SavedGame game);
    bool init() override;
    std::string className() const override { return "ReplayScene"; }

    // Draws every move not shown yet.
    void showAll();
    std::size_t shownMoves() const { return shown; }

private:
    void showNext();
    void onTouch(platform::Touch& touch);

    persistence::SavedGame game;
    std::size_t shown = 0;
    board::GameScene* board = nullptr;
    platform::Label* score = nullptr;
};

}  // namespace views
