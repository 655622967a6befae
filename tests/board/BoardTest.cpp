// BoardTest.cpp: the board test engine and the checks shared by the board suites.
#include "BoardTest.h"

#include <algorithm>
#include <cmath>

#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "skins/SkinTable.h"
#include "support/GamePaths.h"
#include "support/HeadlessEngine.h"
#include "support/ParamNames.h"

// Sets up a scene with a board for each test and offers the taps, lookups and whole-grid check
// that the board suites are written with. A tap goes from a cell to its centre in the world,
// through the physics hit test to a node, and from there to the board's makeDot. The scene owns
// the board and the fixture keeps a plain pointer, so replacing the board or ending the test must
// update that pointer. Frames are stepped after changes because hit areas take effect with a step.
std::vector<SkinCase> fixedSkins() {
    std::vector<SkinCase> cases;
    for (const skins::SkinEntry& entry : skins::drawableSkins()) cases.push_back({entry.value, entry.instance});
    return cases;
}

std::string cellText(const Cell cell) {
    return testsupport::testName(cell.first, cell.second);
}

std::string skinCaseName(const ::testing::TestParamInfo<SkinCase>& info) {
    // Searches the full table rather than the drawable skins. A value not found in it is named by
    // its number alone.
    for (const skins::SkinEntry& entry : skins::skinTable()) {
        if (entry.value == info.param.choice)
            return testsupport::testName("stored", static_cast<int>(entry.value), entry.name);
    }
    return testsupport::testName("stored", static_cast<int>(info.param.choice));
}

void BoardTest::start(const platform::Size frame) {
    platform::logging::setQuiet(true);
    testsupport::startHeadlessEngine(folder.path(), frame);
    // Settings are brought up once the engine runs on this test's folder and before the board
    // reads its skin from them.
    persistence::Settings::getInstance();
    scene = platform::Scene::createWithPhysics();
    platform::engine().runWithScene(scene);
    // The listeners are in place before the board exists, so no event of its is missed. The
    // counters let a test see an event sent twice.
    platform::engine().events().addCustomEventListener("gameEnded", [this](platform::EventCustom*) { ++gameEnded; });
    platform::engine().events().addCustomEventListener("newGame", [this](platform::EventCustom*) { ++newGame; });
    board = addBoard();
}

void BoardTest::TearDown() {
    // The pointer is cleared first because the board goes with the scene, and the engine is
    // stopped last.
    board = nullptr;
    scene.reset();
    testsupport::stopHeadlessEngine();
    platform::logging::setQuiet(false);
}

// The choice must be stored before the new board is made, since a board reads it on creation. The
// old board leaves first, so two grids never lie on top of each other in the hit test.
void BoardTest::useSkin(const skins::Skins choice) {
    persistence::Settings::getInstance()->setSkin(choice);
    board->removeFromParent();
    board = addBoard();
}

board::GameScene* BoardTest::addBoard() {
    auto made = board::GameScene::create();
    EXPECT_NE(made, nullptr);
    scene->addChild(made);
    frames(1);
    // The plain pointer stays valid because the scene shares ownership from addChild on.
    return made.get();
}

void BoardTest::frames(const int count) {
    testsupport::stepFrames(count);
}

platform::Node* BoardTest::nodeAt(const Cell cell) const {
    const platform::PhysicsBody* body =
        scene->getPhysicsWorld()->queryTap(*scene, board->cellCentreWorld(cell.first, cell.second));
    return body ? body->getNode() : nullptr;
}

bool BoardTest::tap(const Cell cell) {
    platform::Node* const node = nodeAt(cell);
    // Tapping a visited or empty spot is a mistake in the test itself, so it is recorded as a
    // failure and the board is not asked.
    if (!node || node->getName() != "gridDot") {
        ADD_FAILURE() << "the hit test at (" << cell.first << ", " << cell.second << ") finds no grid dot";
        return false;
    }
    const bool accepted = board->makeDot(node);
    // The step lets the hit areas catch up with the move before the next tap.
    frames(1);
    return accepted;
}

Cell BoardTest::cellOf(const platform::Node& node) const {
    const platform::Size side = board->getGrid()->getContentSize();
    const platform::Vec2 p = node.getPosition();
    // On a grid 360 wide a cell is 36, so x = 54 gives 1.5 and column 1. Floor sends a position
    // left of the grid to -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor(p.x / (side.width / 10))),
            static_cast<int>(std::floor(p.y / (side.height / 10)))};
}

std::vector<platform::Node*> BoardTest::gridChildren(const std::string& name) const {
    std::vector<platform::Node*> found;
    for (const auto& child : board->getGrid()->getChildren()) {
        if (child->getName() == name) found.push_back(child.get());
    }
    return found;
}

std::set<Cell> BoardTest::cellsOf(const std::string& name) const {
    std::set<Cell> cells;
    for (const platform::Node* node : gridChildren(name)) cells.insert(cellOf(*node));
    return cells;
}

// Turns the helper's list into a set, so that comparisons ignore order.
std::set<Cell> openJumps(const Cell from, const std::vector<Cell>& visited) {
    const auto open = testsupport::openJumps(from, visited);
    return {open.begin(), open.end()};
}

void BoardTest::expectGridHolds(const std::vector<Cell>& visits, const bool hints) const {
    const platform::Node* grid = board->getGrid();
    const auto& history = board->getHistory();
    ASSERT_EQ(history.size(), visits.size());
    // An empty list would make size() - 1 wrap around and leave back() without an element.
    ASSERT_FALSE(visits.empty());
    size_t gridDots = 0, items = 0, segments = 0, markers = 0, hitNodes = 0, hintDots = 0;
    for (const auto& child : grid->getChildren()) {
        const std::string& name = child->getName();
        const std::string kind = child->kind();
        if (name == "gridDot")
            ++gridDots;
        else if (name == "bigDot")
            ++items;
        else if (name == "hintDot")
            ++hintDots;
        else if (name == "radar") {
            EXPECT_EQ(child->getPosition(), board->getCurrentDot()->getPosition());
            // Two nodes share the name "radar"; the one with a physics body is the hit area and
            // the other is the visible marker.
            ++(child->getPhysicsBody() ? hitNodes : markers);
        } else if (name.empty() && kind == "Sprite")
            ++segments;
        else if (kind != "ParticleSystem")
            ADD_FAILURE() << "unexpected " << kind << " '" << name << "' on the grid";
    }
    EXPECT_EQ(gridDots, 100u);
    EXPECT_EQ(items, visits.size());
    // Segments join neighbouring visits, so five visits have four.
    EXPECT_EQ(segments, visits.size() - 1);
    EXPECT_EQ(markers, 1u);
    EXPECT_EQ(hitNodes, 1u);
    for (size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(history[i].item->getParent(), grid);
        EXPECT_EQ(cellOf(*history[i].item), visits[i]);
        // Only the first entry has no path, as no move led to it.
        EXPECT_EQ(history[i].path == nullptr, i == 0);
        if (history[i].path) {
            EXPECT_EQ(history[i].path->getParent(), grid);
        }
    }
    EXPECT_EQ(board->getCurrentDot(), history.back().item);
    const std::set<Cell> expectedHints = hints ? openJumps(visits.back(), visits) : std::set<Cell>{};
    EXPECT_EQ(cellsOf("hintDot"), expectedHints);
    // The set hides two hints on one cell, so the plain count is compared as well.
    EXPECT_EQ(hintDots, expectedHints.size());
}
