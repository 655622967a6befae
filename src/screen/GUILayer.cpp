// GUILayer.cpp: the game screen's creation, touch and key routing, views, pause and events.
#include "screen/GUILayer.h"

#include <cstdio>
#include <map>

#include "board/GameScene.h"
#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "names/SoundFiles.h"
#include "persistence/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "screen/ViewTable.h"
#include "skins/FixedColours.h"
#include "views/ViewAbstract.h"

namespace screen {

namespace {
constexpr int kViewZOrder = 120;
}  // namespace

// The scene is returned even when the layer fails, only without a game screen in it, so a caller
// can't tell failure from the result.
std::shared_ptr<platform::Scene> GUILayer::createScene(IntroMaker makeIntro) {
    auto scene = platform::Scene::createWithPhysics();
    if (auto layer = create(std::move(makeIntro))) {
        scene->addChild(layer);
    } else {
        platform::log("GUILayer: the game screen could not be created");
    }
    return scene;
}

std::shared_ptr<GUILayer> GUILayer::create(IntroMaker makeIntro) {
    return platform::createNode<GUILayer>(std::move(makeIntro));
}

GUILayer::GUILayer(IntroMaker makeIntro) : hud(*this), undo(*this), cycle(*this, std::move(makeIntro)) {}

// The order matters: the budget is loaded before setup shows it, and before the refill period
// resumes, because a full budget needs no period.
bool GUILayer::init() {
    if (!initWithColor(skins::fixed::opaque(skins::fixed::kBackground))) return false;
    undo.loadUndoBudget();
    setup();
    displayLastScore();
    newGame();
    enableTouch(true);
    platform::engine().host().addSelector(
        "NewGameSelector", "runGame",
        [this](platform::Node* node, const platform::HostBridge::Params& value) { runGame(node, value); }, this);
    registerListeners();
    undo.placeRewardFallback();
    resumeUndoTimer();
    cycle.startPreload();
    return true;
}

void GUILayer::setup() {
    hud.setup();
    undo.showUndoBudget();
}

void GUILayer::registerListeners() {
    auto& events = platform::engine().events();
    // The event serves only as a signal. The handler asks the board for the score, so a sender has
    // no number to pass and can't pass a stale one.
    events.addCustomEventListener(
        names::event::kScoreDidChange,
        [this](platform::EventCustom*) {
            platform::log("score changed %d", getScore());
            hud.showScore(getScore());
        },
        this);
    events.addCustomEventListener(
        names::event::kGameEnded,
        [this](platform::EventCustom*) {
            platform::log("gameOver");
            gameOver();
        },
        this);
    events.addCustomEventListener(
        names::event::kNewGame,
        [this](platform::EventCustom*) {
            platform::log("gameStarted");
            newGame();
        },
        this);
    events.addCustomEventListener(
        names::event::kEnableTouch,
        [this](platform::EventCustom* event) {
            const auto* flags = static_cast<const std::map<std::string, bool>*>(event->getUserData());
            // Missing user data and a map without the key both count as unknown. The null test
            // comes first, and at() below is reached only when the key is there.
            const bool known = flags && flags->count(names::event::kEnableKey) != 0;
            if (!known) {
                // A view that closes without saying more still hands the screen back.
                platform::log("enableTouch: event without the key \"enable\"; enabling touch");
            }
            enableTouch(known ? flags->at(names::event::kEnableKey) : true);
            // Runs whichever way the flag points, so an event that switches touch off still
            // resumes the game.
            resumeGame();
        },
        this);
    events.addCustomEventListener(
        names::event::kUpdateUndo, [this](platform::EventCustom*) { undo.reloadUndoBudget(); }, this);
}

// Finds the physics body under the tap and goes by its node's name: a grid dot is a move for the
// board, and any other name goes to the dispatcher. Each path returns true, so the touch is
// claimed even when it hits nothing.
bool GUILayer::onTouchBegan(platform::Touch* touch, platform::EventTouch*) {
    const platform::Scene* scene = getScene();
    const platform::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) return true;
    const platform::PhysicsBody* body = world->queryTap(*scene, convertToNodeSpace(touch->getLocation()));
    platform::Node* node = body ? body->getNode() : nullptr;
    if (!node) return true;
    if (node->getName() == names::node::kGridDot) {
        board::GameScene* const board = getBoard();
        if (!board) return true;
        // The board may end the game and be replaced while it handles the tap.
        const auto keepBoard = board->shared_from_this();
        // A refused dot makes no sound and leaves score and saved progress alone. After an
        // accepted one, the score is read from whichever board is current by then.
        if (board->makeDot(node)) {
            platform::engine().audio().playEffect(names::sound::kDrop);
            updateScore();
        }
        return true;
    }
    dispatcher(node->getName());
    return true;
}

// The listener pointer is itself the record of whether touch is on. Repeating a call with the same
// value therefore does nothing, and a second listener is never registered beside the first.
void GUILayer::enableTouch(bool enable) {
    if (enable && !touchListener) {
        auto listener = platform::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](platform::Touch* touch, platform::EventTouch* event) {
            return onTouchBegan(touch, event);
        };
        platform::engine().events().addEventListenerWithSceneGraphPriority(listener, this);
        // Moved only after the registration above, which still needs the local pointer.
        touchListener = std::move(listener);
    } else if (!enable && touchListener) {
        platform::engine().events().removeEventListener(touchListener);
        touchListener.reset();
    }
}

// A row without a maker is an action and always counts as opened; a row with one succeeds only if
// its view is made.
bool GUILayer::openRow(const ViewRow& row) {
    if (!row.make) {
        row.act(*this);
        return true;
    }
    return presentView(row.make(*this), row.what, row.pauses);
}

bool GUILayer::presentView(const std::shared_ptr<views::ViewAbstract>& view, const char* what, const bool pauses) {
    // Made before anything changes, so that a view that cannot be made leaves the game running.
    if (!view) {
        platform::log("GUILayer: the %s view could not be created; the game goes on", what);
        return false;
    }
    // A view that doesn't pause leaves the game running and touch enabled beneath it.
    if (pauses) {
        pauseGame();
        enableTouch(false);
    }
    addChild(view, kViewZOrder);
    return true;
}

bool GUILayer::closeTopView() {
    views::ViewAbstract* view = openView();
    if (!view) return false;
    // The view is asked to close itself instead of being removed as a child here, so Escape and
    // the close button share one way out.
    view->removeMe();
    return true;
}

void GUILayer::dispatcher(const std::string& name) {
    // A name without a row is only logged, so tapping a node that has no entry in the table does
    // nothing else.
    if (const ViewRow* row = rowForButton(name)) openRow(*row);
    platform::log("button: %s was touched", name.c_str());
}

views::ViewAbstract* GUILayer::openView() const {
    const auto children = sortedChildren();
    // Walks the sorted children from the end, so the last view in that order is found first. The
    // cast passes over children that are not views. The pointer returned doesn't own the view.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* view = dynamic_cast<views::ViewAbstract*>(*it)) return view;
    }
    return nullptr;
}

// Tries the scopes from the most general to the game itself, and the first state that applies
// takes the key whether or not it has a row for it. With a view open over the end panel, for
// example, only the open view's rows are searched and the panel's keys stay silent.
void GUILayer::onKey(const std::string& keyName, bool ctrl) {
    if (const ViewRow* row = rowForKey(KeyScope::Always, keyName, ctrl)) {
        openRow(*row);
        return;
    }
    // An open view takes every touch, so it takes every key too.
    if (openView()) {
        if (const ViewRow* row = rowForKey(KeyScope::OpenView, keyName, ctrl)) openRow(*row);
        return;
    }
    if (getEndPanel()) {
        if (const ViewRow* row = rowForKey(KeyScope::EndPanel, keyName, ctrl)) openRow(*row);
        return;
    }
    // With touch off, the game's keys are off as well, so a key can't do what a tap could not.
    if (!touchListener) return;
    // A key of the game stands for a tap on its row's button.
    if (const ViewRow* row = rowForKey(KeyScope::Game, keyName, ctrl); row && row->button) dispatcher(row->button);
}

// The screen's own scheduled calls and the board are paused separately. There may be no board,
// hence the test; resumeGame mirrors both steps.
void GUILayer::pauseGame() {
    platform::engine().scheduler().pauseTarget(this);
    if (getBoard()) getBoard()->pause();
}

void GUILayer::resumeGame() {
    platform::engine().scheduler().resumeTarget(this);
    if (getBoard()) getBoard()->resume();
}

// The score is not stored on this screen but read from the board's game, so an undo or a new board
// needs no counter reset here.
int GUILayer::getScore() const {
    return getBoard() ? getBoard()->getGame().score() : 0;
}

// The one place that both announces a score and saves the game. Code that changes the moves should
// end here, or the HUD and the saved progress fall behind the board.
void GUILayer::updateScore() {
    platform::engine().events().dispatchCustomEvent(names::event::kScoreDidChange);
    // A move, an undo or a new game: the next launch finds the game as it is now.
    cycle.saveProgress();
}

// The host's node and parameters are ignored; the call always means a plain new game.
void GUILayer::runGame(platform::Node*, const platform::HostBridge::Params&) {
    newGame();
}

std::string GUILayer::getTime(int seconds) {
    const int hours = seconds / 3600;
    // Whole minutes less those already counted as hours: 3725 seconds give 1 hour, 62 - 60 = 2
    // minutes and 5 seconds, "01:02:05".
    const int minutes = seconds / 60 - hours * 60;
    char text[32];
    // The width of two is a minimum, so 360000 seconds read "100:00:00". The largest int gives six
    // digits of hours, which the buffer holds with room to spare.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

}  // namespace screen
