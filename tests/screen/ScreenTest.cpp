// ScreenTest.cpp: the launch, the taps and the search for games of a given length.
#include "ScreenTest.h"

#include <algorithm>
#include <array>
#include <functional>

#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "views/HelpView.h"
#include "views/ScoresView.h"
#include "views/SettingsView.h"

bool isHelpView(const platform::Node& node) {
    return dynamic_cast<const views::HelpView*>(&node) != nullptr;
}

bool isSettingsView(const platform::Node& node) {
    return dynamic_cast<const views::SettingsView*>(&node) != nullptr;
}

bool isScoresView(const platform::Node& node) {
    return dynamic_cast<const views::ScoresView*>(&node) != nullptr;
}

std::vector<std::string> HostRecorder::names(const std::vector<std::string>& wanted) const {
    std::vector<std::string> found;
    for (const auto& message : messages) {
        const std::string name = message.value("calling_method_name", "");
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) found.push_back(name);
    }
    return found;
}

void ScreenTest::TearDown() {
    app.reset();
    platform::Engine::destroy();
    platform::logging::setQuiet(false);
}

void ScreenTest::launch() {
    platform::logging::setQuiet(true);
    app = testsupport::launchGame(folder.path(), options);
    ASSERT_NE(app, nullptr);
    // The game screen, the only reader of both, comes after the splash.
    platform::engine().setWallClock([this] { return wallNow; });
    platform::engine().host().setEndpoint(&host);
}

void ScreenTest::restart() {
    app.reset();
    platform::Engine::destroy();
    launch();
}

void ScreenTest::showGame() {
    // The splash stays 2 s; the fade swaps the scenes half-way through its 1 s.
    wait(2.5f);
    ASSERT_NE(screen(), nullptr) << "the game screen did not replace the splash";
    waitForBoard();
}

void ScreenTest::waitForBoard() {
    for (int i = 0; i < 600 && !board(); ++i) frames(1);
    ASSERT_NE(board(), nullptr) << "no board after the intro";
    // The dots' hit areas join the world at the next physics step.
    frames(2);
}

void ScreenTest::frames(int count) {
    for (int i = 0; i < count; ++i) platform::engine().stepFrame(1.f / 60.f);
}

void ScreenTest::wait(float seconds) {
    frames(static_cast<int>(seconds * 60.f + 0.999f));
}

screen::GUILayer* ScreenTest::screen() const {
    // During the change from the splash the game scene is not yet the running one.
    for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
        if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
    }
    return nullptr;
}

board::GameScene* ScreenTest::board() const {
    return screen() ? screen()->getBoard() : nullptr;
}

persistence::Settings* ScreenTest::settings() const {
    return persistence::Settings::getInstance();
}

void ScreenTest::tapAt(platform::Vec2 world) {
    auto& engine = platform::engine();
    const platform::Vec2 pixel = engine.screen().designToPixel(world);
    engine.touchDown(0, pixel);
    frames(1);
    engine.touchUp(0, pixel);
    frames(1);
}

void ScreenTest::tapCell(Cell cell) {
    const auto world = app::locateCell(cell.first, cell.second);
    ASSERT_TRUE(world.has_value()) << "no board for cell " << cell.first << "," << cell.second;
    tapAt(*world);
}

void ScreenTest::tapButton(const std::string& name) {
    // The front-most in draw order, as a finger would find it.
    const platform::Node* found = nullptr;
    const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
        for (const platform::Node* child : node.sortedChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName() == name && child->getPhysicsBody()) found = child;
            walk(*child);
        }
    };
    ASSERT_NE(screen(), nullptr);
    walk(*screen());
    ASSERT_NE(found, nullptr) << "no button " << name;
    tapAt(found->getWorldPosition());
}

void ScreenTest::play(const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) tapCell(cell);
}
