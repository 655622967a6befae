// EndgameTest.cpp: the end panel test engine: headless engine, physics scene and recorders.
#include "EndgameTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "endgame/DoodInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/draw/Sprite.h"
#include "support/HeadlessEngine.h"

using platform::engine;

namespace endgame_tests {

// Gives each end panel test a fresh headless engine with a physics scene and records what the
// panel causes. Host messages collect in host, newGame events in events and log lines in log, from
// SetUp() until TearDown(). Tests call showPanel() first: content() and the helpers built on it go
// through endScene, which is null before that and after removePanel(). The panel moves on when
// frames() or tap() steps the engine.
void EndgameTest::SetUp() {
    platform::logging::setQuiet(true);
    platform::logging::setTracing(true);
    testsupport::startHeadlessEngine(folder.path());
    engine().host().setEndpoint(&host);
    engine().events().addCustomEventListener("newGame", [this](platform::EventCustom*) { ++events["newGame"]; });
    log = std::make_unique<platform::LogCapture>();
    scene = platform::Scene::createWithPhysics();
    engine().runWithScene(scene);
    frames(1);
}

// The log capture and the scene go before the engine stops; host is a member of the fixture and so
// outlives the engine that was given its address.
void EndgameTest::TearDown() {
    endScene = nullptr;
    log.reset();
    scene.reset();
    testsupport::stopHeadlessEngine();
    platform::logging::setTracing(false);
    platform::logging::setQuiet(false);
}

endgame::EndScene& EndgameTest::showPanel(const int score) {
    auto created = endgame::EndScene::createWithParams(score);
    EXPECT_NE(created, nullptr);
    // The scene keeps the panel alive once created goes out of scope; endScene is a plain pointer
    // that owns nothing.
    endScene = created.get();
    scene->addChild(created, 2);
    return *endScene;
}

void EndgameTest::removePanel() {
    endScene->removeFromParent(true);
    endScene = nullptr;
}

void EndgameTest::frames(const int count) {
    testsupport::stepFrames(count);
}

void EndgameTest::tap(const platform::Vec2 world) {
    const platform::Vec2 pixel = engine().screen().designToPixel(world);
    engine().touchDown(0, pixel);
    frames(1);
    engine().touchUp(0, pixel);
    frames(1);
}

platform::Vec2 EndgameTest::onPanel(const platform::Vec2 local) const {
    return content().convertToWorldSpace(local);
}

void EndgameTest::tapChild(const std::string& name) {
    const platform::Node* child = content().getChildByName(name);
    // A missing child ends only this function; the calling test is marked as failed but runs on.
    ASSERT_NE(child, nullptr) << name;
    tap(child->getWorldPosition());
}

platform::Node& EndgameTest::content() const {
    return *endScene->getChildByName("overlayGrid");
}

platform::Size EndgameTest::contentSize() const {
    return content().getContentSize();
}

std::vector<platform::Sprite*> EndgameTest::sprites(const std::string& image) const {
    std::vector<platform::Sprite*> found;
    for (platform::Node* child : content().sortedChildren()) {
        auto* sprite = dynamic_cast<platform::Sprite*>(child);
        // The character is a sprite too and is left out whatever image it shows.
        if (sprite && !dynamic_cast<endgame::DoodInterface*>(sprite) && sprite->getImageName() == image)
            found.push_back(sprite);
    }
    return found;
}

platform::Sprite* EndgameTest::character() const {
    for (platform::Node* child : content().sortedChildren())
        if (auto* dude = dynamic_cast<endgame::DoodInterface*>(child)) return dude;
    return nullptr;
}

int EndgameTest::eventCount(const std::string& name) const {
    // Looks the name up without inserting it; only newGame is ever recorded, so other names count
    // as 0.
    const auto found = events.find(name);
    return found == events.end() ? 0 : found->second;
}

size_t EndgameTest::traceCount(const std::string& line) const {
    return static_cast<size_t>(std::count(log->lines().begin(), log->lines().end(), line));
}

}  // namespace endgame_tests
