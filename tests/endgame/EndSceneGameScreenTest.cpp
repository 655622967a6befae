// EndSceneGameScreenTest.cpp: the panel over the real game screen at game over: its buttons work
// over the board, and its new-game button starts the next game.
#include "EndgameTest.h"
#include "app/IntroScene.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "rules/MoveCode.h"
#include "screen/GUILayer.h"

namespace endgame_tests {
namespace {

class EndSceneGameScreenTest : public EndgameTest {
protected:
    void SetUp() override {
        EndgameTest::SetUp();
        persistence::Settings::getInstance();
        scene = screen::GUILayer::createScene(app::IntroScene::create);
        platform::engine().runWithScene(scene);
        game = dynamic_cast<screen::GUILayer*>(scene->getChildren().at(0).get());
        ASSERT_NE(game, nullptr);
        waitForBoard();
        host.messages.clear();
    }

    void waitForBoard() {
        for (int i = 0; i < 600 && !game->getBoard(); ++i) frames(1);
        ASSERT_NE(game->getBoard(), nullptr);
        frames(60);  // the board's fade-in; its dots have joined the physics world
    }

    // A short game in the corner, whose sixth move leaves no jump: the game screen shows its end
    // panel for a score of 6.
    endgame::EndScene& endGame() {
        for (const auto& [column, row] : {std::pair{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}, {0, 0}}) {
            tap(game->getBoard()->cellCentreWorld(column, row));
        }
        endgame::EndScene* shown = game->getEndPanel();
        EXPECT_NE(shown, nullptr);
        frames(60);  // the panel's fade-in; its buttons have joined the physics world
        return *shown;
    }

    void tapButton(endgame::EndScene& shown, const std::string& name) {
        const platform::Node* button = shown.getPanel()->getChildByName(name);
        ASSERT_NE(button, nullptr) << name;
        tap(button->getWorldPosition());
    }

    screen::GUILayer* game = nullptr;
};

TEST_F(EndSceneGameScreenTest, ShareButtonsWorkOverTheBoard) {
    endgame::EndScene& shown = endGame();
    tapButton(shown, "twitter");
    tapButton(shown, "facebook");
    // The posts carry the game's moves, for the host to link to.
    const nlohmann::json params = {{"message", "I just scored 6 at vorlen, can you beat me? #Vorlen"},
                                   {"moves", rules::encodeMoves({{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}, {0, 0}})}};
    const std::vector<nlohmann::json> expected = {
        {{"calling_method_name", "postToTwitter"}, {"calling_method_params", params}},
        {{"calling_method_name", "postToFacebook"}, {"calling_method_params", params}},
    };
    EXPECT_EQ(host.messages, expected);
    EXPECT_EQ(game->getEndPanel(), &shown) << "sharing leaves the panel up";
}

TEST_F(EndSceneGameScreenTest, NewGameButtonStartsTheNextGame) {
    endgame::EndScene& shown = endGame();
    tapButton(shown, "newGame");
    EXPECT_EQ(eventCount("newGame"), 1);
    EXPECT_EQ(game->getEndPanel(), nullptr) << "the game screen removed the panel";
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_EQ(platform::engine().audio().currentMusic(), "doodle.mp3") << "the game's music is back";
    waitForBoard();
}

}  // namespace
}  // namespace endgame_tests
