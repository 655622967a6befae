// ReplayScene.cpp: the replay layer: the game's own board, fed one recorded move at a time.
#include "views/ReplayScene.h"

#include "board/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "skins/FixedColours.h"
#include "views/PanelItems.h"

namespace views {

namespace {
// Plays a saved game on a real board laid over the view that opened it. A repeating timer calls
// showNext, which draws one move and advances `shown`; that counter is both the index of the next
// move and the score on display. A tap either removes the layer or runs showNext in a loop through
// showAll. The replay is over once `shown` equals the number of moves, and both ways of playing
// rely on that.
const char* const kStepKey = "replayStep";
const char* const kCloseName = "replayClose";
constexpr int kReplayZOrder = 300;
}  // namespace

// The game is stored before init runs because init already reads its skin.
std::shared_ptr<ReplayScene> ReplayScene::create(persistence::SavedGame game) {
    auto scene = std::make_shared<ReplayScene>();
    scene->game = std::move(game);
    return scene->init() ? scene : nullptr;
}

bool ReplayScene::init() {
    if (!initWithColor(skins::fixed::opaque(skins::fixed::kBackground))) return false;
    setLocalZOrder(kReplayZOrder);
    auto fresh = board::GameScene::create();
    if (!fresh) {
        platform::log("replay: the board could not be created");
        return false;
    }
    // A plain pointer is enough for later use: addChild makes the board a child of this layer,
    // which keeps it alive.
    board = fresh.get();
    board->useSkin(game.skin);
    addChild(fresh);

    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    // The board is a square of the full width in the middle: the score above it, the close button
    // below, each in the middle of its band.
    const float band = (visible.height - visible.width) / 2;
    // On a visible area 400 wide and 700 high the band is 150, which puts the score at 625 and the
    // close button at 75 above the origin.
    const float middle = origin.x + visible.width / 2;
    score = addLabel(*this, "SCORE 0", 0.8f, {middle, origin.y + visible.height - band / 2},
                     platform::TextHAlignment::CENTER);
    score->setName("replayScore");
    addButton(*this, "back.png", kCloseName, 0.5f, {middle, origin.y + band / 2}, 0.5f);

    const auto listener = platform::EventListenerTouchOneByOne::create();
    // Swallowing, together with the `true` returned below, claims each touch for the replay, so
    // taps do not fall through to the view underneath.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](platform::Touch* touch, platform::EventTouch*) {
        onTouch(*touch);
        return true;
    };
    platform::engine().events().addEventListenerWithSceneGraphPriority(listener, this);
    schedule([this](float) { showNext(); }, kSecondsPerMove, kStepKey);
    return true;
}

void ReplayScene::showNext() {
    // The tick after the last move ends up here and stops the timer.
    if (shown >= game.moves.size()) {
        unschedule(kStepKey);
        return;
    }
    // The colour list may be shorter than the move list; moves beyond its end are passed on
    // without a colour.
    const std::optional<platform::Color3B> colour =
        shown < game.colours.size() ? std::optional(game.colours[shown]) : std::nullopt;
    if (!board->showRecordedMove(game.moves[shown], colour)) {
        platform::log("replay: move %zu is refused; the replay stops there", shown + 1);
        // Cutting the list at the refused move makes `shown` equal its size, which is what ends
        // the replay. If move 5 is refused, `shown` is 4 and four moves remain. Without the cut,
        // the timer would retry the move on each tick and the loop in showAll would never finish.
        game.moves.resize(shown);
        return;
    }
    ++shown;
    score->setString("SCORE " + std::to_string(shown));
}

// The loop ends because each showNext call either advances `shown` or shortens the list to it.
void ReplayScene::showAll() {
    while (shown < game.moves.size()) showNext();
    unschedule(kStepKey);
}

void ReplayScene::onTouch(platform::Touch& touch) {
    const platform::Scene* scene = getScene();
    // Without a scene or physics world there is no body to find, and the tap counts as one on the
    // board.
    const platform::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    const platform::PhysicsBody* body = world ? world->queryTap(*scene, touch.getLocation()) : nullptr;
    if (body && body->getNode() && body->getNode()->getName() == kCloseName) {
        // Leaving the parent may release the last owner of this layer; the extra reference keeps
        // it alive until the function returns.
        const auto keepAlive = shared_from_this();
        removeFromParent();
        return;
    }
    showAll();
}

}  // namespace views
