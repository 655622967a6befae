// GameScene.h: the board of one game: the 10 x 10 grid of dots, the visits with their marker,
// hints and burst, and the undo of the last visit. The rules are the game model's; the board asks
// it about every tap and draws what it decides.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/Elements.h"
#include "persistence/SavedGame.h"
#include "platform/draw/Layer.h"
#include "rules/Game.h"

namespace skins {
class SkinInterface;
}

namespace board {

class GameScene : public platform::Layer {
public:
    // A fresh board with its skin chosen from the settings, or null when creation fails.
    static std::shared_ptr<GameScene> create();
    bool init() override;
    std::string className() const override { return "GameScene"; }

    // --- move rules, as the game model answers them
    // A tapped grid dot; true when it was accepted and drawn.
    bool makeDot(platform::Node* node);
    bool checkConstraint(platform::Node* node);
    // What the eight jump probes around the node's cell find in the physics world, in jump order:
    // the hit test's view of the cells, which agrees with the model's.
    std::vector<std::shared_ptr<platform::Node>> directions(platform::Node* node) const;
    // True when the current position is one jump from the node's cell.
    bool hasNeighbour(platform::Node* node) const;
    // True when no unvisited cell is one jump from the node's cell.
    bool lastMove(platform::Node* node) const;
    // Sends "gameEnded".
    void gameOver();
    void setupSkins();

    // --- drawing of a visit
    void generateDot(platform::Node* node);
    void generatePath(platform::Node* from, platform::Node* to);
    void generateRadar(platform::Node* item);
    void generateHints(platform::Node* node);
    void destroyHints();
    void generateParticle(platform::Node* item);

    // --- undo; sends "newGame" when it takes back the only visit. `taken` runs once the model has
    // taken the move back, before anything is redrawn.
    void undoLast(const std::function<void()>& taken = {});

    // --- the game in progress as it is saved, and a saved one played back onto this fresh board
    // with its skin and colours; false when a move is refused (the moves before it stay played).
    persistence::SavedGame saved(int seconds) const;
    bool restore(const persistence::SavedGame& game);
    // Draws a recorded move as it was played, the one that ended the game included, and never
    // ends a game (a replay); false when the rules refuse it.
    bool showRecordedMove(rules::Cell cell, std::optional<platform::Color3B> colour);
    // Draws the coming visits with the named skin; an unknown name keeps the current one.
    void useSkin(const std::string& name);

    // --- accessors
    platform::Node* getGrid() const { return grid; }
    platform::Node* getCurrentDot() const { return currentDot; }
    const std::vector<Elements>& getHistory() const { return history; }
    skins::SkinInterface* getSkin() const { return skin; }
    // The game so far: its moves, cell states and score.
    const rules::Game& getGame() const { return game; }
    // The cell a node of the grid stands on.
    rules::Cell cellOf(const platform::Node* node) const;
    // World position of the centre of a cell (column 0..9 left to right, row 0..9 bottom to top).
    platform::Vec2 cellCentreWorld(int column, int row) const;

private:
    // The grid dot of a cell.
    platform::Node* dotAt(rules::Cell cell) const;
    // Takes the current-position marker off the grid.
    void removeMarker();
    float cellWidth() const;
    float cellHeight() const;
    // A cell's centre in the grid's coordinates.
    platform::Vec2 cellCentre(int column, int row) const;

    platform::Node* grid = nullptr;
    platform::Node* currentDot = nullptr;
    // Non-zero until the first dot of the game is placed.
    float firstTap = 1.f;
    skins::SkinInterface* skin = nullptr;
    std::vector<Elements> history;
    rules::Game game;
    // The colour of the next visit's item in place of the skin's random one (a restored game).
    std::optional<platform::Color3B> nextColour;
    platform::BlendFunc particleBlend = platform::BlendFunc::alphaPremultiplied();
};

}  // namespace board
