// Runtime.h: the engine as three calls: start, one frame, stop. The desktop calls frame in its own
// loop, headless runs do the same on the simulated clock, and a browser calls it from its
// animation frame. A play script runs inside the frames, never in a loop of its own.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/harness/AppDescription.h"
#include "platform/harness/Options.h"
#include "platform/harness/ScriptFeed.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/harness/ScriptSink.h"
#include "platform/harness/Stats.h"

namespace platform {
class Application;
class DesktopHost;
}  // namespace platform

namespace platform::harness {

class ScratchDataFolder;

struct StartFailure {
    int status = 1;       // 2 for bad input (the log file, the script), 1 for what the machine lacks
    std::string message;  // one line, without the program's name
};

class Runtime {
public:
    // Tracing and the log file, the --script file, resources, the backend, the engine and its
    // host, then the application's launch. Null, with `failure` filled, when it cannot start.
    static std::unique_ptr<Runtime> start(const Options& options, const AppDescription& app, StartFailure& failure);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame: the script's next step, input, update, draw. Never blocks. False once the
    // program should end (the window closed, the --script file is over); stop() then says how.
    bool frame();
    // Waits until the next frame is due: the desktop loop's pacing (a browser's animation frame
    // paces itself).
    void waitForNextFrame();
    // Prints the --stats line, lets the application go and tears the engine down. Returns the
    // exit status: 0, or 2 when a script line failed.
    int stop();

    // Play-script text is queued here (a browser's run(text)); dumps and screenshots go to files
    // unless its sink is replaced.
    ScriptRunner& script() { return *script_; }
    Stats& stats() { return stats_; }
    // The current frame, as drawn (drawn now if no frame stage drew it).
    bool capture(Image& out);
    Application& application() { return *app_; }

private:
    Runtime(const Options& options, const AppDescription& description);
    // The frame's stages, in order.
    void input();
    // Steps the engine; the time since `inputStart` (the frame's input included) counts as update.
    void update(float dt, std::chrono::steady_clock::time_point inputStart);
    void draw();
    float nextDelta();
    void finish(int status);

    const Options options_;
    const AppDescription description_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<ScriptFeed> feed_;                // --script names a pipe
    std::unique_ptr<ScratchDataFolder> scratchData_;  // a headless run's data folder when none is named
    FileSink files_;
    Stats stats_;
    unsigned long steppedFrames_ = 0;
    uint64_t drawnFrame_ = 0;
    bool drewOnce_ = false;
    double lastFrameTime_ = 0.0;
    bool finished_ = false;
    int status_ = 0;
    bool stopped_ = false;
};

}  // namespace platform::harness
