// ScriptRunner.h: play scripts run inside the engine's frames. Text can be queued while earlier
// text still runs; a `wait` or `frames` line spans frames and nothing here ever blocks. The frame
// calls beforeFrame (the script's input for this frame) and afterFrame (time passes).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/draw/Renderer.h"
#include "platform/harness/Script.h"

namespace platform {
class Application;
}

namespace platform::harness {

class ScriptSink;

struct ScriptOutcome {
    bool ok = true;
    bool quit = false;  // a `quit` line ended it
    // "line N: <reason>: <the line>" for a line that does not parse (nothing of that text ran),
    // "script line N: <reason>: <the line>" for one that failed while running.
    std::string error;
};

class ScriptRunner {
public:
    using Done = std::function<void(const ScriptOutcome&)>;
    // The world position of the centre of a board cell, or nothing when none is shown.
    using CellLocator = std::function<std::optional<Vec2>(int column, int row)>;
    struct Hooks {
        Application* app = nullptr;           // keys, background and foreground
        CellLocator locateCell;               // `cell C R`
        std::function<bool(Image&)> capture;  // the current frame, as drawn
        ScriptSink* sink = nullptr;           // `dump` and `screenshot`
    };

    // `simulatedClock`: a `wait` counts frames of 1/60 s; otherwise it counts the frames' real time.
    ScriptRunner(Hooks hooks, bool simulatedClock);

    // Queues the lines of `text` behind whatever is still running; `done` is called once the last
    // has run, or with the error of the first bad line.
    void run(const std::string& text, Done done);
    void run(const std::vector<ScriptCommand>& commands, Done done);
    // Where `dump` and `screenshot` lines keep what they write from now on.
    void setSink(ScriptSink* sink) { hooks_.sink = sink; }
    // Nothing queued: frames are the player's alone.
    bool idle() const { return ops_.empty(); }

    // Runs the lines that take no frame, up to the input of the next frame-taking one.
    void beforeFrame();
    // The frame has run: `dt` seconds of game time have passed; the lines that follow it and take
    // no frame run now (a text whose last frame this was is done when this returns).
    void afterFrame(float dt);

private:
    using Act = std::function<bool(std::string& error)>;
    // One step of a line: an action, frames to run, game time to let pass, or the end of a text.
    struct Op {
        enum class Kind { Act, Frames, Seconds, End };
        Kind kind = Kind::Act;
        Act act;
        long frames = 0;
        double seconds = 0, elapsed = 0;
        int line = 0;
        std::string source;
        Done done;
    };
    using Kind = Op::Kind;
    // Runs steps until one needs a frame or nothing is left.
    void advance();
    void queue(const ScriptCommand& c);
    void queueAct(const ScriptCommand& c, Act act);
    void queueFrames(long frames);
    void queueTap(const ScriptCommand& c, std::function<std::optional<Vec2>(std::string& error)> where);
    // Drops the rest of the running text and reports `outcome` to its caller.
    void endRunningText(const ScriptOutcome& outcome);
    std::optional<Vec2> findButton(const std::string& name) const;
    void key(const std::string& keyText);

    Hooks hooks_;
    bool simulatedClock_;
    std::deque<Op> ops_;
    bool countingFrame_ = false;  // this frame belongs to a frame-taking line
};

}  // namespace platform::harness
