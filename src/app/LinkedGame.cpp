// LinkedGame.cpp: the replay of a shared game, or the message that its link holds none.
#include "app/LinkedGame.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "rules/MoveCode.h"
#include "screen/GUILayer.h"
#include "views/PanelItems.h"
#include "views/ReplayScene.h"

namespace app {

namespace {
constexpr const char* kGameFragment = "g=";
// Serves both as the label's node name and as the timer's key.
constexpr const char* kMessageName = "linkMessage";
constexpr float kMessageSeconds = 4.f;
constexpr int kMessageZOrder = 310;

void showBadLinkMessage(screen::GUILayer& gameScreen) {
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    platform::Label* message = views::addLabel(gameScreen, "THIS LINK HOLDS NO GAME", 0.6f,
                                               {origin.x + visible.width / 2, origin.y + visible.height / 2},
                                               platform::TextHAlignment::CENTER);
    views::fitWidth(*message, visible.width * 0.9f);
    message->setName(kMessageName);
    message->setLocalZOrder(kMessageZOrder);
    // The label is looked up by name when the time is up, so one that has gone by then needs no
    // handling.
    gameScreen.scheduleOnce(
        [&gameScreen](float) {
            if (platform::Node* shown = gameScreen.getChildByName(kMessageName)) shown->removeFromParent();
        },
        kMessageSeconds, kMessageName);
}
}  // namespace

void openLinkedGame(screen::GUILayer& gameScreen) {
    const std::string fragment = platform::engine().backend().takePageFragment();
    // A prefix test: "g=abc" goes on to the decoder, while an empty fragment or "xg=abc" returns
    // without a message.
    if (fragment.rfind(kGameFragment, 0) != 0) return;
    // The launch's own game stays under the replay: a new one, or the player's unfinished game,
    // which a friend's link must not throw away.
    const rules::DecodedMoves decoded = rules::decodeMoves(std::string_view(fragment).substr(2));
    if (!decoded.error.empty()) {
        platform::log("link: the game of the page's link is %s", decoded.error.c_str());
        showBadLinkMessage(gameScreen);
        return;
    }
    persistence::SavedGame game;
    // Copied, not moved, because the log line below still reads the size of decoded.moves. The
    // link carries moves alone, so colours, skin and time keep their defaults.
    game.moves = decoded.moves;
    auto replay = views::ReplayScene::create(std::move(game));
    // Moves that decode can still fail to give a replay; the player then sees the same message as
    // for a bad code.
    if (!replay) {
        platform::log("link: the linked game cannot be replayed");
        showBadLinkMessage(gameScreen);
        return;
    }
    platform::log("link: replaying the linked game of %zu moves", decoded.moves.size());
    replay->setName("replay");
    gameScreen.addChild(replay);
}

}  // namespace app
