// ScreenTest.h: the game launched in a headless engine on a temporary data folder, with a host
// that records what it is sent, a settable wall clock, and taps on cells and buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "platform/core/Types.h"
#include "platform/host/HostBridge.h"
#include "screen/GUILayer.h"
#include "support/GameLaunch.h"
#include "support/GamePaths.h"
#include "support/TempFolder.h"

namespace persistence {
class Settings;
}

// Node kinds of the overlay views, for tables of cases.
bool isHelpView(const platform::Node& node);
bool isSettingsView(const platform::Node& node);
bool isScoresView(const platform::Node& node);

using testsupport::Cell;
using testsupport::findGame;

// What a host application would receive.
class HostRecorder : public platform::HostEndpoint {
public:
    void deliver(const std::string& jsonText) override { messages.push_back(nlohmann::json::parse(jsonText)); }
    // The names of the messages received, in order, among `wanted`.
    std::vector<std::string> names(const std::vector<std::string>& wanted) const;
    std::vector<nlohmann::json> messages;
};

class ScreenTest : public ::testing::Test {
protected:
    static constexpr int64_t kSecond = 1'000'000'000;
    void SetUp() override { launch(); }
    void TearDown() override;

    // Starts the engine on the data folder and runs the launch sequence (the splash shows).
    void launch();
    // A later launch on the same data folder.
    void restart();
    // Runs the splash and the intro until the game screen shows its first board.
    void showGame();
    // Runs until the current intro has made its board.
    void waitForBoard();
    static void frames(int count);
    static void wait(float seconds);

    screen::GUILayer* screen() const;
    board::GameScene* board() const;
    persistence::Settings* settings() const;
    // Children of the game screen that are of class T.
    template <typename T>
    int countChildren() const;

    void tapAt(platform::Vec2 world);
    void tapCell(Cell cell);
    // A tap on the centre of the game screen's node of that name that has a hit area.
    void tapButton(const std::string& name);
    // Taps the cells in order.
    void play(const std::vector<Cell>& cells);

    TempFolder folder;
    testsupport::LaunchOptions options;
    HostRecorder host;
    int64_t wallNow = 1'700'000'000 * kSecond;
    std::unique_ptr<app::GameApp> app;
};

template <typename T>
int ScreenTest::countChildren() const {
    int count = 0;
    for (const auto& child : screen()->getChildren()) count += dynamic_cast<T*>(child.get()) != nullptr;
    return count;
}

template <typename Param>
class ScreenTestWithParam : public ScreenTest, public ::testing::WithParamInterface<Param> {};
