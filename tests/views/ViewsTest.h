// ViewsTest.h: the real game screen in a headless engine with real settings, driven by window-pixel
// touches, with the custom events and host messages it sends recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/KeyValueStore.h"
#include "platform/core/Types.h"
#include "platform/host/HostBridge.h"
#include "screen/GUILayer.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"
#include "views/ViewAbstract.h"

namespace platform {
class Label;
class Node;
class Scene;
}  // namespace platform

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override { startEngine({540, 960}); }
    void TearDown() override;

    // Engine, resources and design resolution as the app picks them for `frame`, and the settings.
    void startEngine(platform::Size frame);
    // Stops the engine and starts it again on the same data folder, as a later launch does.
    void restartEngine();
    void bootEngine(platform::Size frame);
    // The game screen, created with `undoBudget` stored, running until its first board is shown.
    void startGame(int undoBudget = 3);
    static void frames(int count);

    screen::GUILayer& game() const { return *gameLayer; }
    // The open overlay view on the game screen, or null.
    views::ViewAbstract* openView() const;
    platform::Node* panel() const;
    // The front-most visible node called `name` in the running scene, or null.
    platform::Node* find(const std::string& name) const;
    // Labels on the panel, in draw order.
    std::vector<platform::Label*> panelLabels() const;
    std::vector<std::string> panelTexts() const;

    // Touches at scene points, converted to window pixels; a frame follows each.
    void touchDown(platform::Vec2 world, int id = 0);
    void touchUp(platform::Vec2 world, int id = 0);
    void tap(platform::Vec2 world);
    // A tap on the centre of the front-most node called `name`; fails the test when there is none.
    void tapNode(const std::string& name);
    // Hands a "rewardWasHanded" to the bridge as the host would, then runs a frame.
    void reward();

    int eventCount(const std::string& name) const;
    // Messages the host received called `name`.
    std::vector<nlohmann::json> hostMessages(const std::string& name) const;

    TempFolder folder;
    platform::Size frameSize;
    testsupport::RecordingHost host;
    std::shared_ptr<platform::Scene> scene;
    screen::GUILayer* gameLayer = nullptr;
    std::map<std::string, int> events;
    std::vector<bool> enableValues;
    // The wall clock the refill period reads; tests move it by hand.
    int64_t wallNow = 1'700'000'000LL * 1'000'000'000LL;
};
