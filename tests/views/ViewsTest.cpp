// ViewsTest.cpp: the views test engine: the app's screen bucket, the real game screen, recorders.
#include "ViewsTest.h"

#include "app/IntroScene.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/Label.h"
#include "support/HeadlessEngine.h"

using platform::engine;

// Boots a headless engine on a temporary folder, runs the game screen in it, and lets a test touch
// that screen and read back nodes, label texts, custom events and host messages. An engine must be
// started first and startGame called next, because the lookups go through scene and gameLayer,
// which startGame fills. Touch helpers hand the engine a window pixel and then step a frame, so
// the test looks at the screen after that frame.
void ViewsTest::startEngine(const platform::Size frame) {
    platform::logging::setQuiet(true);
    frameSize = frame;
    bootEngine(frame);
}

// The layer pointer and the test's share of the scene go before the engine stops, as in TearDown.
// The folder, wallNow and the recorded host messages are not reset here, and startGame has to run
// again before the next lookup.
void ViewsTest::restartEngine() {
    gameLayer = nullptr;
    scene.reset();
    events.clear();
    enableValues.clear();
    testsupport::stopHeadlessEngine();
    bootEngine(frameSize);
}

void ViewsTest::bootEngine(const platform::Size frame) {
    testsupport::startHeadlessEngine(folder.path(), frame);
    // The clock reads wallNow at the time of the call, so a test moves time by assigning the
    // field.
    engine().setWallClock([this] { return wallNow; });
    persistence::Settings::getInstance();
    engine().host().setEndpoint(&host);
    for (const char* name : {"enableTouch", "updateUndo"}) {
        engine().events().addCustomEventListener(name, [this, name](platform::EventCustom* event) {
            ++events[name];
            // An event without user data is counted but adds no flag, so enableValues can be
            // shorter than the counts suggest. Both event names push into the one vector, in order
            // of arrival.
            if (const auto* flags = static_cast<const std::map<std::string, bool>*>(event->getUserData())) {
                enableValues.push_back(flags->at("enable"));
            }
        });
    }
}

void ViewsTest::startGame(const int undoBudget) {
    persistence::Settings::getInstance()->setUndo(undoBudget);
    scene = screen::GUILayer::createScene(app::IntroScene::create);
    engine().runWithScene(scene);
    gameLayer = dynamic_cast<screen::GUILayer*>(scene->getChildren().at(0).get());
    ASSERT_NE(gameLayer, nullptr);
    // Stops at the first frame that has a board and gives up after 600; the assertion below tells
    // the two apart.
    for (int i = 0; i < 600 && !gameLayer->getBoard(); ++i) frames(1);
    ASSERT_NE(gameLayer->getBoard(), nullptr);
    frames(60);  // the board's fade-in; its dots have joined the physics world
}

void ViewsTest::TearDown() {
    gameLayer = nullptr;
    scene.reset();
    testsupport::stopHeadlessEngine();
    platform::logging::setQuiet(false);
}

void ViewsTest::frames(const int count) {
    testsupport::stepFrames(count);
}

views::ViewAbstract* ViewsTest::openView() const {
    for (const auto& child : gameLayer->getChildren()) {
        if (auto* view = dynamic_cast<views::ViewAbstract*>(child.get())) return view;
    }
    return nullptr;
}

platform::Node* ViewsTest::panel() const {
    views::ViewAbstract* view = openView();
    return view ? view->getChildByName("overlayGrid") : nullptr;
}

namespace {
// Depth first in draw order, so the last match is the front-most.
void collect(platform::Node* node, const std::string& name, platform::Node*& found) {
    // A hidden node hides its whole subtree from the search, even children that are themselves
    // marked visible.
    if (!node->isVisible()) return;
    if (node->getName() == name) found = node;
    for (platform::Node* child : node->sortedChildren()) collect(child, name, found);
}
}  // namespace

platform::Node* ViewsTest::find(const std::string& name) const {
    platform::Node* found = nullptr;
    collect(scene.get(), name, found);
    return found;
}

std::vector<platform::Label*> ViewsTest::panelLabels() const {
    std::vector<platform::Label*> labels;
    // The panel must be open, since the pointer is used directly. Labels nested deeper than its
    // direct children are left out.
    for (platform::Node* child : panel()->sortedChildren()) {
        if (auto* label = dynamic_cast<platform::Label*>(child)) labels.push_back(label);
    }
    return labels;
}

std::vector<std::string> ViewsTest::panelTexts() const {
    std::vector<std::string> texts;
    for (const platform::Label* label : panelLabels()) texts.push_back(label->getString());
    return texts;
}

void ViewsTest::touchDown(const platform::Vec2 world, const int id) {
    engine().touchDown(id, engine().screen().designToPixel(world));
    frames(1);
}

void ViewsTest::touchUp(const platform::Vec2 world, const int id) {
    engine().touchUp(id, engine().screen().designToPixel(world));
    frames(1);
}

void ViewsTest::tap(const platform::Vec2 world) {
    touchDown(world);
    touchUp(world);
}

void ViewsTest::tapNode(const std::string& name) {
    const platform::Node* node = find(name);
    ASSERT_NE(node, nullptr) << "no node called " << name;
    const platform::Size size = node->getContentSize();
    // The centre is taken in the node's own space, then converted: a node of 80 by 40 is tapped at
    // its local (40, 20), wherever its parents place it.
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void ViewsTest::reward() {
    engine().host().receive(R"({"calling_method_name":"rewardWasHanded","calling_method_params":{}})");
    frames(1);
}

int ViewsTest::eventCount(const std::string& name) const {
    const auto it = events.find(name);
    // Looking up with find keeps the method const and adds no zero entry for a name not yet seen.
    return it == events.end() ? 0 : it->second;
}

std::vector<nlohmann::json> ViewsTest::hostMessages(const std::string& name) const {
    return host.named(name);
}
