// MonkeyStep.cpp: the touch, key and host sequences of each step, and their listing lines.
#include "MonkeyStep.h"

#include <cstdio>
#include <utility>

#include "MonkeyGame.h"

namespace monkey {

namespace {
// Rounds to whole pixels, so 100.4 and 200.6 read as "100 201". The listing is for reading; the
// exact floats come back only by playing the same seed again.
std::string pixelText(platform::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", p.x, p.y);
    return text;
}

// Host texts may hold any byte: show the unprintable ones escaped so the listing stays one line.
std::string printable(const std::string& raw) {
    std::string out;
    // The byte must be unsigned: as a signed char, 0xe9 would be negative, fail the range test and
    // reach %02x widened to ffffffe9.
    for (const unsigned char c : raw) {
        // The backslash is escaped too, as \x5c, so a newline byte shown as \x0a cannot be
        // confused with a text that really holds those four characters.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}
}  // namespace

// Fields not set here keep the defaults of the struct, so a plain Wait lasts one frame. The other
// factories start from this one.
MonkeyStep MonkeyStep::simple(Kind kind) {
    MonkeyStep step;
    step.kind = kind;
    return step;
}

// Taps and double taps use only `from`; a drag ends at `to`, and two fingers put the second one
// there.
MonkeyStep MonkeyStep::touch(Kind kind, platform::Vec2 from, platform::Vec2 to, std::string why) {
    MonkeyStep step = simple(kind);
    step.from = from;
    step.to = to;
    step.why = std::move(why);
    return step;
}

MonkeyStep MonkeyStep::key(std::string name, bool ctrl) {
    MonkeyStep step = simple(Kind::Key);
    step.text = std::move(name);
    step.ctrl = ctrl;
    return step;
}

MonkeyStep MonkeyStep::host(std::string text) {
    MonkeyStep step = simple(Kind::Host);
    step.text = std::move(text);
    return step;
}

// The kind decides the unit of the amount: frames for Wait, seconds for Clock.
MonkeyStep MonkeyStep::timed(Kind kind, int64_t amount) {
    MonkeyStep step = simple(kind);
    step.amount = amount;
    return step;
}

// Every finger put down is lifted again within the same step, so no touch of one step carries over
// into the next or into the invariant check between them.
void MonkeyStep::play(MonkeyGame& game) const {
    switch (kind) {
        case Kind::Tap:
            game.touchDown(0, from);
            game.frames(1);
            game.touchUp(0, from);
            game.frames(1);
            break;
        case Kind::DoubleTap:
            // The second touch begins in the frame the first one ends.
            game.touchDown(0, from);
            game.frames(1);
            game.touchUp(0, from);
            game.touchDown(0, from);
            game.frames(1);
            game.touchUp(0, from);
            game.frames(1);
            break;
        case Kind::Drag:
            game.touchDown(0, from);
            game.frames(1);
            // The halfway point gets a frame of its own: a drag from 100,200 to 300,400 is seen at
            // 200,300 first. The last move and the lift then share one frame.
            game.touchMove(0, {(from.x + to.x) / 2, (from.y + to.y) / 2});
            game.frames(1);
            game.touchMove(0, to);
            game.touchUp(0, to);
            game.frames(1);
            break;
        case Kind::TwoFingers:
            game.touchDown(0, from);
            game.touchDown(1, to);
            game.frames(1);
            // The second finger lifts first, and both go in the same frame.
            game.touchUp(1, to);
            game.touchUp(0, from);
            game.frames(1);
            break;
        case Kind::Key:
            game.key(text, ctrl);
            game.frames(1);
            break;
        case Kind::Host: game.host(text); break;
        case Kind::Background: game.background(); break;
        case Kind::Foreground: game.foreground(); break;
        case Kind::Wait: game.frames(static_cast<int>(amount)); break;
        case Kind::Clock: game.jumpClock(amount); break;
        case Kind::Draw: game.draw(); break;
    }
}

std::string MonkeyStep::describe() const {
    std::string line;
    switch (kind) {
        case Kind::Tap: line = "tap " + pixelText(from); break;
        case Kind::DoubleTap: line = "double-tap " + pixelText(from); break;
        case Kind::Drag: line = "drag " + pixelText(from) + " -> " + pixelText(to); break;
        case Kind::TwoFingers: line = "two-fingers " + pixelText(from) + " + " + pixelText(to); break;
        case Kind::Key: line = std::string("key ") + (ctrl ? "Ctrl+" : "") + text; break;
        case Kind::Host: line = "host " + printable(text); break;
        case Kind::Background: line = "background"; break;
        case Kind::Foreground: line = "foreground"; break;
        case Kind::Wait: line = "frames " + std::to_string(amount); break;
        case Kind::Clock: line = "clock +" + std::to_string(amount) + " s"; break;
        case Kind::Draw: line = "draw"; break;
    }
    // The aim follows a # as a remark, so the input itself reads the same with or without it.
    return why.empty() ? line : line + "  # " + why;
}

}  // namespace monkey
