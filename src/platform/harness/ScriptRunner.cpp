// ScriptRunner.cpp: each line becomes a few steps (act, run frames, act, run frames) so a frame
// can take exactly the step it needs and give control back.
#include "platform/harness/ScriptRunner.h"

#include "platform/core/Elapsed.h"
#include "platform/core/Engine.h"
#include "platform/core/Physics.h"
#include "platform/harness/Application.h"
#include "platform/harness/SceneDump.h"
#include "platform/harness/ScriptSink.h"
#include "platform/host/HostBridge.h"

namespace platform::harness {

using Type = ScriptCommand::Type;

// The clock is chosen for the runner's whole life and decides how `wait` is queued. The app and
// sink in `hooks` are plain pointers, not owned here.
ScriptRunner::ScriptRunner(Hooks hooks, bool simulatedClock)
    : hooks_(std::move(hooks)), simulatedClock_(simulatedClock) {}

void ScriptRunner::run(const std::string& text, Done done) {
    std::string error;
    // The whole text is parsed before anything is queued, so a bad line means none of it runs.
    // `done` then hears the error inside this call, even while earlier text is still running.
    const auto commands = parseScript(text, error);
    if (!commands) {
        if (done) done({false, false, error});
        return;
    }
    run(*commands, std::move(done));
}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands, Done done) {
    for (const ScriptCommand& c : commands) queue(c);
    Op end;
    end.kind = Kind::End;
    end.done = std::move(done);
    ops_.push_back(std::move(end));
}

// --- the steps of each line

void ScriptRunner::queueAct(const ScriptCommand& c, Act act) {
    // The kind stays at its default, Act. Line and source are copied along because a failure is
    // reported long after the command itself may be gone.
    Op op;
    op.act = std::move(act);
    op.line = c.line;
    op.source = c.source;
    ops_.push_back(std::move(op));
}

// A count of 0 is harmless: advance drops the step at once without waiting for a frame.
void ScriptRunner::queueFrames(long frames) {
    Op op;
    op.kind = Kind::Frames;
    op.frames = frames;
    ops_.push_back(std::move(op));
}

// Press, one frame, release, one frame: a tap takes two frames, and the engine sees the touch held
// for the first. `where` runs with the press, not when queued, so it can find what earlier lines
// brought on screen.
void ScriptRunner::queueTap(const ScriptCommand& c, std::function<std::optional<Vec2>(std::string& error)> where) {
    // Found when the line starts; the touch ends where it began.
    const auto pixel = std::make_shared<Vec2>();
    queueAct(c, [pixel, where = std::move(where)](std::string& error) {
        const auto found = where(error);
        // A failed press ends the text, which drops the queued release too, so no touch ends that
        // never began.
        if (!found) return false;
        *pixel = *found;
        engine().touchDown(0, *pixel);
        return true;
    });
    queueFrames(1);
    queueAct(c, [pixel](std::string&) {
        engine().touchUp(0, *pixel);
        return true;
    });
    queueFrames(1);
}

void ScriptRunner::queue(const ScriptCommand& c) {
    const Vec2 at{c.x, c.y};
    switch (c.type) {
        case Type::Wait:
            // On the simulated clock "wait 0.25" is 15 frames. Otherwise the step adds up the dt
            // of each frame until the seconds have passed.
            if (simulatedClock_) {
                queueFrames(framesForSeconds(c.seconds));
            } else {
                Op op;
                op.kind = Kind::Seconds;
                op.seconds = c.seconds;
                ops_.push_back(std::move(op));
            }
            return;
        case Type::Frames: queueFrames(c.count); return;
        case Type::Tap: queueTap(c, [at](std::string&) { return std::optional<Vec2>(at); }); return;
        case Type::Down:
        case Type::Move:
        case Type::Up:
            // Everything is captured by value, since `c` belongs to the caller's list and may not
            // outlive this call. The touch is number 0, the one a tap uses, and a `down` stays
            // held until an `up` line.
            queueAct(c, [at, type = c.type](std::string&) {
                if (type == Type::Down) engine().touchDown(0, at);
                if (type == Type::Move) engine().touchMove(0, at);
                if (type == Type::Up) engine().touchUp(0, at);
                return true;
            });
            queueFrames(1);
            return;
        case Type::Cell:
            queueTap(c, [this, column = static_cast<int>(c.x), row = static_cast<int>(c.y)](std::string& error) {
                // An unset hook counts as no board, so the line fails with a message instead of
                // calling an empty function.
                const auto world = hooks_.locateCell ? hooks_.locateCell(column, row) : std::nullopt;
                if (!world) {
                    error = "no board is on screen";
                    return std::optional<Vec2>();
                }
                return std::optional<Vec2>(engine().screen().designToPixel(*world));
            });
            return;
        case Type::Button:
            queueTap(c, [this, name = c.text](std::string& error) {
                const auto world = findButton(name);
                if (!world) {
                    error = "no visible node named '" + name + "'";
                    return std::optional<Vec2>();
                }
                return std::optional<Vec2>(engine().screen().designToPixel(*world));
            });
            return;
        case Type::Host:
            // No frame follows, so the next line runs in the same advance, right after the message
            // is received.
            queueAct(c, [text = c.text](std::string&) {
                engine().host().receive(text);
                return true;
            });
            return;
        case Type::Key:
            queueAct(c, [this, name = c.text](std::string&) {
                key(name);
                return true;
            });
            queueFrames(1);
            return;
        case Type::Background:
        case Type::Foreground:
            queueAct(c, [this, type = c.type](std::string&) {
                // Without an application the line does nothing and still succeeds.
                if (!hooks_.app) return true;
                if (type == Type::Background) hooks_.app->applicationDidEnterBackground();
                if (type == Type::Foreground) hooks_.app->applicationWillEnterForeground();
                return true;
            });
            return;
        case Type::Screenshot:
            queueAct(c, [this, name = c.text](std::string& error) {
                Image image;
                if (!hooks_.capture || !hooks_.capture(image)) {
                    error = "cannot write the screenshot " + name;
                    return false;
                }
                // The sink is looked up when the line runs, so setSink also affects lines already
                // queued.
                return hooks_.sink && hooks_.sink->keepScreenshot(name, image, error);
            });
            return;
        case Type::Dump:
            queueAct(c, [this, name = c.text](std::string& error) {
                return hooks_.sink && hooks_.sink->keepDump(name, sceneDumpText(), error);
            });
            return;
        case Type::Quit: {
            // The rest of the text is still queued behind this marker; reaching it makes
            // endRunningText drop that rest. Texts queued later are untouched.
            Op op;
            op.kind = Kind::End;
            op.line = -1;  // marks a quit: ends its text early
            ops_.push_back(std::move(op));
            return;
        }
    }
}

// --- running inside frames

void ScriptRunner::beforeFrame() {
    // Afterwards the queue is empty or starts with a step that needs frames, as advance stops at
    // nothing else.
    advance();
    countingFrame_ = !ops_.empty();
}

void ScriptRunner::afterFrame(float dt) {
    // Text queued during a frame that began with an empty queue is not charged for that frame,
    // since the flag was taken before it. Otherwise its first `frames 1` would end without a full
    // frame of its own.
    if (countingFrame_ && !ops_.empty()) {
        Op& op = ops_.front();
        if (op.kind == Kind::Frames) --op.frames;
        if (op.kind == Kind::Seconds) op.elapsed += dt;
    }
    countingFrame_ = false;
    // What follows the frame runs now, so a text is done as soon as its last frame is.
    advance();
}

// For a tap, beforeFrame presses and stops at the first frame step; afterFrame counts it down to 0
// and releases, then stops at the second. The next afterFrame finishes that one and reaches the
// End.
void ScriptRunner::advance() {
    while (!ops_.empty()) {
        Op& op = ops_.front();
        switch (op.kind) {
            case Kind::Act: {
                std::string error;
                // The step is moved out and popped before it runs, so an action that queues more
                // finds the queue in order. `op` is invalid after the pop, hence the copies of
                // line and source.
                const Act act = std::move(op.act);
                const int line = op.line;
                const std::string source = op.source;
                ops_.pop_front();
                if (!act(error)) {
                    std::string text = "script line " + std::to_string(line);
                    text.append(": ").append(error).append(": ").append(source);
                    endRunningText({false, false, text});
                }
                break;
            }
            case Kind::Frames:
                // Stays at the front until afterFrame has brought it to 0.
                if (op.frames > 0) return;
                ops_.pop_front();
                break;
            case Kind::Seconds:
                if (!hasElapsed(op.elapsed, op.seconds)) return;
                ops_.pop_front();
                break;
            case Kind::End:
                if (op.line == -1) {
                    endRunningText({true, true, ""});
                } else {
                    // Popped before the call, so `done` may queue another text, and this same loop
                    // goes on to run it.
                    const Done done = std::move(op.done);
                    ops_.pop_front();
                    if (done) done({});
                }
                break;
        }
    }
}

void ScriptRunner::endRunningText(const ScriptOutcome& outcome) {
    // A quit marker is an End without a caller; the text's own End follows it.
    while (!ops_.empty()) {
        Op op = std::move(ops_.front());
        ops_.pop_front();
        // Stops at the first End that is not a quit marker, so exactly one text is dropped and its
        // caller told. A quit further down a failed text is skipped with the rest.
        if (op.kind == Kind::End && op.line != -1) {
            if (op.done) op.done(outcome);
            return;
        }
    }
}

// --- what lines act on

void ScriptRunner::key(const std::string& keyText) {
    if (!hooks_.app) return;
    // "Ctrl+X" presses X with Control held.
    const std::string prefix = "Ctrl+";
    const bool ctrl = keyText.rfind(prefix, 0) == 0 && keyText.size() > prefix.size();
    // The name without its prefix is a temporary string, so the pointer is good only during this
    // call.
    hooks_.app->onKey(ctrl ? keyText.substr(prefix.size()).c_str() : keyText.c_str(), ctrl);
}

// Front-most visible node of that name, preferring one with a hit area; the centre of its hit area
// (or of its content) in world coordinates.
std::optional<Vec2> ScriptRunner::findButton(const std::string& name) const {
    const Node* best = nullptr;
    const Node* bestWithBody = nullptr;
    // Visits a node before its children, and a later match replaces an earlier one, so the last in
    // sorted order wins. An invisible node returns at once and hides its whole subtree.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (!n.isVisible()) return;
        if (n.getName() == name) {
            best = &n;
            if (n.getPhysicsBody() && n.getPhysicsBody()->isInWorld()) bestWithBody = &n;
        }
        for (const Node* child : n.sortedChildren()) walk(*child);
    };
    if (const Scene* scene = engine().getRunningScene()) walk(*scene);
    // A match with a body in the world wins even over one visited later without it. A box at 100,
    // 40 of size 60 by 20 gives 130, 50.
    if (bestWithBody) {
        const Rect box = bestWithBody->getPhysicsBody()->worldBox();
        return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    }
    if (best) {
        // The centre is in the node's own coordinates, so it has to be converted, while the body's
        // box is already in the world's.
        const Size s = best->getContentSize();
        return best->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    return std::nullopt;
}

}  // namespace platform::harness
