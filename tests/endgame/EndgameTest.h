// EndgameTest.h: the end panel on a physics scene in a headless engine, touched through window
// pixels, with the host messages, custom events and audio trace lines it causes recorded.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "endgame/EndScene.h"
#include "platform/core/Log.h"
#include "platform/core/Types.h"
#include "platform/host/HostBridge.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace platform {
class Node;
class Scene;
class Sprite;
}  // namespace platform

namespace endgame_tests {

class EndgameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh end panel for `score`, added to the running scene.
    endgame::EndScene& showPanel(int score);
    // Removes the panel as the game screen does on "newGame".
    void removePanel();
    static void frames(int count);
    // A touch begins and ends at a scene point, a frame after each.
    static void tap(platform::Vec2 world);
    // A scene point given in the panel's coordinates.
    platform::Vec2 onPanel(platform::Vec2 local) const;
    // A tap on the centre of the panel's child called `name`.
    void tapChild(const std::string& name);

    endgame::EndScene& panel() const { return *endScene; }
    platform::Node& content() const;
    platform::Size contentSize() const;
    // Sprites on the panel showing `image`.
    std::vector<platform::Sprite*> sprites(const std::string& image) const;
    // The walking character on the panel, or null.
    platform::Sprite* character() const;
    int eventCount(const std::string& name) const;
    size_t traceCount(const std::string& line) const;

    TempFolder folder;
    testsupport::RecordingHost host;
    std::shared_ptr<platform::Scene> scene;
    std::unique_ptr<platform::LogCapture> log;
    std::map<std::string, int> events;

private:
    endgame::EndScene* endScene = nullptr;
};

}  // namespace endgame_tests
