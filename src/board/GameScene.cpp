// GameScene.cpp: the board's drawing of the game model. The physics world answers only where a tap
// lands; which cells are visited and which moves are legal is the model's.
#include "board/GameScene.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "persistence/Settings.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "skins/FixedColours.h"
#include "skins/SkinInterface.h"
#include "skins/SkinTable.h"
#include "skins/StarBurst.h"

namespace board {

namespace {

using rules::kCells;

using names::node::kGridDot;
using names::node::kHintDot;
using names::node::kRadar;

constexpr int kGridDotZ = 5;
constexpr int kPathZ = 0;
constexpr int kHitNodeZ = 19;
constexpr int kHintZ = 1;
constexpr int kBurstZ = 20;

constexpr uint32_t kGridDotCategory = 1;
constexpr uint32_t kHintCategory = 3;

bool named(const platform::Node& node, const char* name) {
    return node.getName() == name;
}

}  // namespace

std::shared_ptr<GameScene> GameScene::create() {
    return platform::createNode<GameScene>();
}

// ---- creation: the grid of dots

bool GameScene::init() {
    if (!Layer::init()) return false;
    setupSkins();

    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    // The grid is a square as wide as the visible area, centred in its height: at 432 x 768 it
    // starts 168 units above the visible bottom.
    const float side = visible.width;
    auto layer = platform::Layer::create();
    layer->setContentSize({side, side});
    layer->setPosition(visible.width / 2 - side / 2 + origin.x, visible.height / 2 - side / 2 + origin.y);
    platform::log(" grid width %f", layer->getContentSize().width);
    platform::log(" grid height %f", layer->getContentSize().height);
    addChild(layer);
    grid = layer.get();

    for (int c = 0; c < kCells; ++c) {
        for (int r = 0; r < kCells; ++r) {
            auto dot = platform::Sprite::create("basedot@3x.png");
            dot->setPosition(cellCentre(c, r));
            dot->setScale(0.33f);
            dot->setPhysicsBody(platform::PhysicsBody::createBox(dot->getContentSize(), kGridDotCategory));
            grid->addChild(dot, kGridDotZ, kGridDot);
        }
    }
    return true;
}

void GameScene::setupSkins() {
    skin = skins::resolveSkin(persistence::Settings::getInstance()->getSkin(), platform::engine().random());
}

float GameScene::cellWidth() const {
    return grid->getContentSize().width / kCells;
}

float GameScene::cellHeight() const {
    return grid->getContentSize().height / kCells;
}

// In grid coordinates, not world ones. With cells 40 units wide and high, cell (2, 0) has its
// centre at (100, 20), and cellOf turns that back into (2, 0).
platform::Vec2 GameScene::cellCentre(const int column, const int row) const {
    return {(column + 0.5f) * cellWidth(), (row + 0.5f) * cellHeight()};
}

platform::Vec2 GameScene::cellCentreWorld(const int column, const int row) const {
    return grid->convertToWorldSpace(cellCentre(column, row));
}

// Reads the cell from the position alone, so the node's position must be in grid coordinates. The
// half cell around a centre absorbs rounding, and floor puts a point just left of the grid in
// column -1 instead of 0.
rules::Cell GameScene::cellOf(const platform::Node* node) const {
    const platform::Vec2 at = node->getPosition();
    return {static_cast<int>(std::floor(at.x / cellWidth())), static_cast<int>(std::floor(at.y / cellHeight()))};
}

// ---- probes and move rules

platform::Node* GameScene::dotAt(const rules::Cell cell) const {
    for (const auto& child : grid->getChildren()) {
        // Items, hints and hit nodes can stand in the same cell, hence the test of the name.
        if (named(*child, kGridDot) && cellOf(child.get()) == cell) return child.get();
    }
    return nullptr;
}

// Asks the physics world what lies one jump away in each direction. Directions without a body are
// left out, so an index in the result does not tell which jump it was.
std::vector<std::shared_ptr<platform::Node>> GameScene::directions(platform::Node* node) const {
    std::vector<std::shared_ptr<platform::Node>> found;
    const platform::Scene* scene = getScene();
    const platform::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) return found;  // off-scene: nothing to ask
    for (const rules::Jump& jump : rules::kJumps) {
        const platform::Vec2 step{jump.dc * cellWidth(), jump.dr * cellHeight()};
        const platform::Vec2 local = node->getPosition() + step;
        if (const platform::PhysicsBody* body = world->queryPoint(grid->convertToWorldSpace(local))) {
            found.push_back(body->getNode()->shared_from_this());
        }
    }
    return found;
}

// False when the model has no current cell to jump from.
bool GameScene::hasNeighbour(platform::Node* node) const {
    const std::optional<rules::Cell> current = game.board().current();
    return current && rules::isJump(*current, cellOf(node));
}

bool GameScene::lastMove(platform::Node* node) const {
    return game.board().movesLeftFrom(cellOf(node)) == 0;
}

bool GameScene::makeDot(platform::Node* node) {
    return checkConstraint(node);
}

// Plays the node's cell in the model and draws the outcome. True means a dot was drawn; false
// covers both a refused move and the accepted move that ends the game.
bool GameScene::checkConstraint(platform::Node* node) {
    const rules::Verdict verdict = game.play(cellOf(node));
    if (!rules::isAccepted(verdict)) return false;  // nothing changes
    // A non-zero firstTap marks a board without a dot. This branch must come before history.back()
    // is read, as the history is still empty here.
    if (firstTap != 0.f) {                          // the first dot of a game may be any dot
        firstTap = 0.f;
        generateDot(node);
        return true;
    }
    // Taken before generateDot appends the new dot; afterwards history.back() would be that dot,
    // and the path would lead from it to itself.
    platform::Node* const previous = history.back().item;
    removeMarker();
    if (verdict == rules::Verdict::EndsGame) {  // no move is left: the game ends on this dot, undrawn
        gameOver();
        return false;
    }
    // The dot comes first because generatePath stores its segment in the history entry that
    // generateDot appends.
    generateDot(node);
    generatePath(previous, node);
    return true;
}

void GameScene::removeMarker() {
    // Keeps the markers alive while they are taken off the grid.
    const auto children = grid->getChildren();
    for (const auto& child : children) {
        if (named(*child, kRadar)) grid->removeChild(child.get());
    }
}

// Unlike checkConstraint, this also draws the move that ends a game, and it sends no game-ended
// event. It relies on an accepted cell having a grid dot.
bool GameScene::showRecordedMove(const rules::Cell cell, const std::optional<platform::Color3B> colour) {
    if (!rules::isAccepted(game.play(cell))) return false;
    platform::Node* const dot = dotAt(cell);
    platform::Node* const previous = history.empty() ? nullptr : history.back().item;
    removeMarker();
    firstTap = 0.f;
    nextColour = colour;
    generateDot(dot);
    if (previous) generatePath(previous, dot);
    return true;
}

void GameScene::gameOver() {
    platform::engine().events().dispatchCustomEvent(names::event::kGameEnded);
}

// ---- drawing of a visit

void GameScene::generateDot(platform::Node* node) {
    // Must precede generateHints below, or the new dot's hints would go along with the old ones.
    destroyHints();
    auto item = skin->generateItem(node);
    // The exchange empties nextColour, so a recorded colour serves one dot only. It is applied
    // before generateParticle, which takes the burst's colour from the item.
    if (nextColour) item->setColor(*std::exchange(nextColour, std::nullopt));
    grid->addChild(item);
    history.push_back({item.get(), nullptr});
    currentDot = item.get();
    if (persistence::Settings::getInstance()->enableHints()) generateHints(node);
    generateRadar(item.get());
    generateParticle(item.get());
    platform::log("spawned a dot !! x: %f, y: %f", item->getPosition().x, item->getPosition().y);
}

void GameScene::generatePath(platform::Node* from, platform::Node* to) {
    auto segment = skin->generatePath(from, to);
    grid->addChild(segment, kPathZ);
    history.back().path = segment.get();
}

void GameScene::generateRadar(platform::Node* item) {
    auto marker = skin->generateRadar(item);
    // A still node takes the marker's hit area, so its animation never changes what probes see.
    auto hit = platform::Sprite::create("dummy.png");
    hit->setPosition(item->getPosition());
    hit->setScale(0.5f);
    hit->setPhysicsBody(marker->removePhysicsBody());
    grid->addChild(marker);
    // Carries the marker's name so that removeMarker finds it; its position, equal to the item's,
    // is what undoLast looks for.
    grid->addChild(hit, kHitNodeZ, kRadar);
}

void GameScene::generateHints(platform::Node* node) {
    for (const rules::Cell target : game.board().openTargets(cellOf(node))) {
        auto hint = platform::Sprite::create("coloredot2@3x.png");
        hint->setColor(skins::fixed::kHintDot);
        hint->setScale(0.25f);
        hint->setPosition(cellCentre(target.column, target.row));
        // Attached at the resting scale, so the box follows the pulse; taps reach the grid dot,
        // which is drawn over it.
        hint->setPhysicsBody(platform::PhysicsBody::createBox(hint->getContentSize() * 0.5f, kHintCategory));
        // Two pulses in 0.6 s, each from 0.25 to 0.155 and back, so the hint ends at its resting
        // scale.
        hint->runAction(platform::Sequence::create({
            platform::ScaleTo::create(0.15f, 0.155f),
            platform::ScaleTo::create(0.15f, 0.25f),
            platform::ScaleTo::create(0.15f, 0.155f),
            platform::ScaleTo::create(0.15f, 0.25f),
        }));
        grid->addChild(hint, kHintZ, kHintDot);
    }
}

void GameScene::destroyHints() {
    for (const auto& child : grid->getChildren()) {
        if (named(*child, kHintDot)) grid->removeChild(child.get());
    }
}

void GameScene::generateParticle(platform::Node* item) {
    const platform::Color3B tint = item->getColor();
    // Maps 0..255 to 0..1: a channel of 51 becomes 0.2. The divisor must be a float, as integer
    // division would give 0 for every value below 255.
    const platform::Color4F colour{tint.r / 255.f, tint.g / 255.f, tint.b / 255.f, 1.f};
    auto burst = skins::makeStarBurst({10, colour, colour}, particleBlend);
    burst->setPosition(item->getPosition());
    grid->addChild(burst, kBurstZ);
}

// ---- the saved game

persistence::SavedGame GameScene::saved(const int seconds) const {
    persistence::SavedGame out;
    // The colours run parallel to the moves by index. The move that ends a game has no item in the
    // history, so 12 moves may come with 11 colours; restore accepts the shorter list.
    out.moves = game.moves();
    // An undo saves after the model took the move back and before its item leaves the history.
    for (std::size_t i = 0; i < out.moves.size() && i < history.size(); ++i)
        out.colours.push_back(history[i].item->getColor());
    // The board holds only the skin's instance, so the name is found by comparing it with the
    // table's; without a match the name keeps its default.
    for (const skins::SkinEntry& entry : skins::drawableSkins()) {
        if (entry.instance() == skin) out.skin = entry.name;
    }
    out.seconds = seconds;
    return out;
}

// A name that the table lacks leaves the present skin in place.
void GameScene::useSkin(const std::string& name) {
    for (const skins::SkinEntry& entry : skins::drawableSkins()) {
        if (name == entry.name) skin = entry.instance();
    }
}

// Plays the moves through checkConstraint, so each is judged and drawn as a tap would be. On
// false, the moves played before the failing one stay on the board. A move that ends the game also
// gives false.
bool GameScene::restore(const persistence::SavedGame& saved) {
    useSkin(saved.skin);
    for (std::size_t i = 0; i < saved.moves.size(); ++i) {
        const rules::Cell cell = saved.moves[i];
        platform::Node* const dot = dotAt(cell);
        // With 5 moves and 3 colours, moves 4 and 5 get no recorded colour and keep the one their
        // skin gives.
        nextColour = i < saved.colours.size() ? std::optional(saved.colours[i]) : std::nullopt;
        if (!dot || !checkConstraint(dot)) {
            platform::log("saved game: move %zu (%d, %d) could not be played back", i + 1, cell.column, cell.row);
            return false;
        }
    }
    return true;
}

// ---- undo of the last visit

void GameScene::undoLast(const std::function<void()>& taken) {
    // The "newGame" listener removes this board; it must outlive the dispatch.
    const auto self = shared_from_this();
    game.undo();
    if (taken) taken();
    platform::log("%zd", history.size());
    destroyHints();
    // Keeps the undone nodes alive until the end of the sweep.
    const auto children = grid->getChildren();
    // The entry and the position are copied because the item is removed and the entry popped
    // further down, while the sweep still needs the position.
    const Elements last = history.back();
    const platform::Vec2 undone = currentDot->getPosition();
    grid->removeChild(last.item);
    if (last.path) grid->removeChild(last.path);
    // Whatever was placed on the undone dot (marker, hit node, a running burst) goes too.
    for (const auto& child : children) {
        // The parent test passes over nodes already removed above. Positions can be compared
        // exactly, since the hit node and the burst were given the item's own position. The grid
        // dot stays, so the cell can be tapped again.
        if (child->getParent() == grid && child->getPosition() == undone && !named(*child, kGridDot)) {
            grid->removeChild(child.get());
        }
    }
    history.pop_back();
    platform::log("%zd", history.size());
    // With the first dot undone there is nothing left to mark or hint, so the function returns
    // right after the event.
    if (history.empty()) {
        currentDot = nullptr;  // its item is gone: no undo may find it
        platform::engine().events().dispatchCustomEvent(names::event::kNewGame);
        return;
    }
    currentDot = history.back().item;
    // Hints and marker of this earlier dot went when the undone one was drawn, so they are made
    // anew. generateHints gets the item instead of the grid dot, which works as long as the item
    // lies in the same cell.
    if (persistence::Settings::getInstance()->enableHints()) generateHints(currentDot);
    generateRadar(currentDot);
}

}  // namespace board
