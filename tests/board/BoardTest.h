// BoardTest.h: a headless engine with a physics scene, real settings and real skins, and a board
// on it; taps are resolved by the physics world as the game screen resolves them.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/GameScene.h"
#include "platform/core/Scene.h"
#include "platform/core/Types.h"
#include "skins/Skins.h"
#include "support/TempFolder.h"

// Column and row of a board cell.
using Cell = std::pair<int, int>;

// A stored skin choice and the skin a board must take for it.
struct SkinCase {
    skins::Skins choice;
    skins::SkinInterface* (*instance)();
};
// Cells one jump from `from`, on the grid and not in `visited`.
std::set<Cell> openJumps(Cell from, const std::vector<Cell>& visited);
// The choices that are a skin of their own.
std::vector<SkinCase> fixedSkins();
// "4_7" for column 4, row 7, for the names of test cases.
std::string cellText(Cell cell);
// "stored_1_star", or "stored_7" for a value no skin has.
std::string skinCaseName(const ::testing::TestParamInfo<SkinCase>& info);

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { start({540, 960}); }
    void TearDown() override;

    void start(platform::Size frame);
    // A new board on the scene (the scene owns it), with one frame stepped so its dots are hit areas.
    board::GameScene* addBoard();
    // Stores the skin choice and replaces the board with a new one that reads it.
    void useSkin(skins::Skins choice);
    static void frames(int count);

    // What the game screen's hit test finds at the centre of the cell.
    platform::Node* nodeAt(Cell cell) const;
    // A tap on the cell as the game screen hands it over: only a grid dot reaches the board.
    bool tap(Cell cell);
    // The cell under a node of the grid.
    Cell cellOf(const platform::Node& node) const;
    std::vector<platform::Node*> gridChildren(const std::string& name) const;
    std::set<Cell> cellsOf(const std::string& name) const;
    // The whole grid after a visit or an undo along `visits`.
    void expectGridHolds(const std::vector<Cell>& visits, bool hints) const;

    TempFolder folder;
    std::shared_ptr<platform::Scene> scene;
    board::GameScene* board = nullptr;
    int gameEnded = 0;
    int newGame = 0;
};

template <typename Param>
class BoardTestWithParam : public BoardTest, public ::testing::WithParamInterface<Param> {};
