// GUILayer.cpp: the game screen's creation, touch routing, button dispatcher, pause and events.
#include "screen/GUILayer.h"

#include <map>

#include "board/GameScene.h"
#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "names/SoundFiles.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "skins/FixedColours.h"
#include "views/HelpView.h"
#include "views/ScoresView.h"
#include "views/SettingsView.h"
#include "views/UndoView.h"

namespace screen {

namespace {
constexpr int kViewZOrder = 120;
}  // namespace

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

GUILayer::GUILayer(IntroMaker makeIntro)
    : undo([] { return platform::engine().wallClockNanos(); }), makeIntro(std::move(makeIntro)) {}

bool GUILayer::init() {
    if (!initWithColor(skins::fixed::opaque(skins::fixed::kBackground))) return false;
    loadUndoBudget();
    setup();
    displayLastScore();
    newGame();
    enableTouch(true);
    platform::engine().host().addSelector(
        "NewGameSelector", "runGame",
        [this](platform::Node* node, const platform::HostBridge::Params& value) { runGame(node, value); }, this);
    registerListeners();
    placeRewardFallback();
    resumeUndoTimer();
    startPreload();
    return true;
}

void GUILayer::registerListeners() {
    auto& events = platform::engine().events();
    events.addCustomEventListener(
        names::event::kScoreDidChange,
        [this](platform::EventCustom*) {
            platform::log("score changed %d", getScore());
            scoreLabel->setString(std::to_string(getScore()));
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
            const bool known = flags && flags->count(names::event::kEnableKey) != 0;
            if (!known) {
                // A view that closes without saying more still hands the screen back.
                platform::log("enableTouch: event without the key \"enable\"; enabling touch");
            }
            enableTouch(known ? flags->at(names::event::kEnableKey) : true);
            resumeGame();
        },
        this);
    events.addCustomEventListener(
        names::event::kUpdateUndo,
        [this](platform::EventCustom*) {
            const rules::UndoBudget::State before = undo.state();
            loadUndoBudget();
            applyUndo(before, nullptr);
        },
        this);
}

bool GUILayer::onTouchBegan(platform::Touch* touch, platform::EventTouch*) {
    const platform::Scene* scene = getScene();
    const platform::PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) return true;
    const platform::PhysicsBody* body = world->queryTap(*scene, convertToNodeSpace(touch->getLocation()));
    platform::Node* node = body ? body->getNode() : nullptr;
    if (!node) return true;
    if (node->getName() == names::node::kGridDot) {
        if (!board) return true;
        // The board may end the game and be replaced while it handles the tap.
        const auto keepBoard = board->shared_from_this();
        if (board->makeDot(node)) {
            platform::engine().audio().playEffect(names::sound::kDrop);
            updateScore();
        }
        return true;
    }
    dispatcher(node->getName());
    return true;
}

void GUILayer::enableTouch(bool enable) {
    if (enable && !touchListener) {
        auto listener = platform::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](platform::Touch* touch, platform::EventTouch* event) {
            return onTouchBegan(touch, event);
        };
        platform::engine().events().addEventListenerWithSceneGraphPriority(listener, this);
        touchListener = std::move(listener);
    } else if (!enable && touchListener) {
        platform::engine().events().removeEventListener(touchListener);
        touchListener.reset();
    }
}

bool GUILayer::presentView(const std::shared_ptr<views::ViewAbstract>& view, const char* what, const ViewMode mode) {
    // Made before anything changes, so that a view that cannot be made leaves the game running.
    if (!view) {
        platform::log("GUILayer: the %s view could not be created; the game goes on", what);
        return false;
    }
    if (mode == ViewMode::Pausing) {
        pauseGame();
        enableTouch(false);
    }
    addChild(view, kViewZOrder);
    return true;
}

bool GUILayer::closeTopView() {
    views::ViewAbstract* view = openView();
    if (!view) return false;
    view->removeMe();
    return true;
}

void GUILayer::dispatcher(const std::string& name) {
    if (name == names::node::kNewButton) {
        newGame();
    } else if (name == names::node::kUndoButton) {
        if (undo.get() > 0) {
            undoGame();
        } else {
            openUndoView();
        }
    } else if (name == names::node::kHelpButton) {
        presentView(views::HelpView::create(), "help", ViewMode::Pausing);
    } else if (name == names::node::kSettingsButton) {
        presentView(views::SettingsView::create(), "settings", ViewMode::Pausing);
    } else if (name == names::node::kScoreButton) {
        presentView(views::ScoresView::create(), "scores", ViewMode::Pausing);
    }
    platform::log("button: %s was touched", name.c_str());
}

void GUILayer::pauseGame() {
    platform::engine().scheduler().pauseTarget(this);
    if (board) board->pause();
}

void GUILayer::resumeGame() {
    platform::engine().scheduler().resumeTarget(this);
    if (board) board->resume();
}

int GUILayer::getScore() const {
    return board ? board->getGame().score() : 0;
}

void GUILayer::updateScore() {
    platform::engine().events().dispatchCustomEvent(names::event::kScoreDidChange);
}

void GUILayer::runGame(platform::Node*, const platform::HostBridge::Params&) {
    newGame();
}

}  // namespace screen
