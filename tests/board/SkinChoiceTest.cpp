// SkinChoiceTest.cpp: each board takes its skin from the settings when it is made.
#include <set>

#include "BoardTest.h"
#include "skins/Skin.h"

namespace {

// Builds boards repeatedly under one stored choice and looks at the skin each one took. Repetition
// tells a fixed choice from a random one: even with two equally likely skins, 30 random boards
// would all match only about once in 500 million runs.
constexpr int kBoards = 30;

class FixedSkin : public BoardTestWithParam<SkinCase> {};

TEST_P(FixedSkin, EveryBoardUsesIt) {
    for (int i = 0; i < kBoards; ++i) {
        useSkin(GetParam().choice);
        EXPECT_EQ(board->getSkin(), GetParam().instance());
    }
}

// Unknown stored values fall back to the spots skin.
INSTANTIATE_TEST_SUITE_P(Choices, FixedSkin, ::testing::ValuesIn([] {
                             std::vector<SkinCase> cases = fixedSkins();
                             for (const int unknown : {3, 7, -2, -100}) {
                                 // SkinCase holds a plain function pointer, so this lambda must
                                 // stay without captures.
                                 cases.push_back({static_cast<skins::Skins>(unknown), []() -> skins::SkinInterface* {
                                                      return skins::Spots::getInstance();
                                                  }});
                             }
                             return cases;
                         }()),
                         skinCaseName);

using SkinChoiceTest = BoardTest;

TEST_F(SkinChoiceTest, RandomChoiceIsMadeAnewForEachBoard) {
    std::set<skins::SkinInterface*> seen;
    for (int i = 0; i < kBoards; ++i) {
        useSkin(skins::SkinRandom);
        seen.insert(board->getSkin());
    }
    EXPECT_GT(seen.size(), 1u);
    // Erasing the fixed skins leaves behind whatever else the random choice produced, which must
    // be nothing.
    for (const SkinCase& fixed : fixedSkins()) seen.erase(fixed.instance());
    EXPECT_TRUE(seen.empty());  // only the drawable skins
}

}  // namespace
