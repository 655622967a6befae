// MonkeyGame.h: the real game launched in a headless engine on a temporary data folder, driven one
// input at a time, with a wall clock that moves with the frames (and jumps when asked).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/core/Types.h"
#include "platform/host/HostBridge.h"
#include "support/TempFolder.h"

namespace screen {
class GUILayer;
}

namespace monkey {

// Counts what the game sends to the host, rewarded advertisements apart; the monkey answers (or
// not) on its own schedule.
class CountingHost : public platform::HostEndpoint {
public:
    void deliver(const std::string& jsonText) override;
    long received = 0;
    long rewardRequests = 0;
};

class MonkeyGame {
public:
    static constexpr platform::Size kFrame{540, 960};

    // Starts the engine (random source seeded with `seed`) on a frame of that size and runs the
    // launch: the splash shows.
    explicit MonkeyGame(uint32_t seed, platform::Size frame = kFrame);
    ~MonkeyGame();
    MonkeyGame(const MonkeyGame&) = delete;
    MonkeyGame& operator=(const MonkeyGame&) = delete;

    // Frames as the frame loop runs them: none are stepped while the app is in the background.
    void frames(int count);
    void touchDown(int id, platform::Vec2 pixel);
    void touchMove(int id, platform::Vec2 pixel);
    void touchUp(int id, platform::Vec2 pixel);
    void key(const std::string& name, bool ctrl);
    void host(const std::string& text);
    void background();
    void foreground();
    void draw();
    void jumpClock(int64_t seconds);

    // The game screen of the running scene, or null (splash, or the fade's first half).
    screen::GUILayer* screen() const;
    // Window pixel of a world point.
    platform::Vec2 toPixel(platform::Vec2 world) const;
    struct HitArea {
        std::string name;
        platform::Vec2 centre;  // world
    };
    // Every visible node that has a hit area in the physics world, in draw order.
    std::vector<HitArea> hitAreas() const;
    // Taps the front-most visible node of that name that has a hit area; false when there is none.
    bool tapNamed(const std::string& name);
    // Runs frames until the game screen shows a board (at most `seconds` of game time).
    bool waitForBoard(float seconds = 6.f);
    const std::string& dataFolder() const { return folderPath_; }
    platform::Size frame() const { return frame_; }
    // Rewarded advertisements the game has asked the host for.
    long rewardRequests() const { return hostEnd_.rewardRequests; }
    // Every line logged since the launch.
    const std::vector<std::string>& logLines() const { return log_.lines(); }
    double gameTime() const;

private:
    platform::LogCapture log_;
    TempFolder folder_;
    std::string folderPath_;
    platform::Size frame_;
    CountingHost hostEnd_;
    int64_t wallNow_ = 1'700'000'000LL * 1'000'000'000LL;
    std::unique_ptr<app::GameApp> app_;
};

}  // namespace monkey
