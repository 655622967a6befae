// Script.h: play scripts: one command a line, '#' comments, blank lines ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::harness {

struct ScriptCommand {
    enum class Type {
        Wait,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Cell,
        Button,
        Host,
        Key,
        Background,
        Foreground,
        Screenshot,
        Dump,
        Quit
    };
    Type type = Type::Quit;
    double seconds = 0;  // wait
    long count = 0;      // frames
    float x = 0, y = 0;  // tap/down/move/up: window pixels; cell: column, row
    std::string text;    // button name, host text, key name, file
    int line = 0;        // 1-based line number in the file
    std::string source;  // the line as written
};

// Parses a whole script (a UTF-8 byte-order mark before it is skipped); on a bad line returns
// nothing and sets `error` to "line N: <reason>: <the line>". `wait` and `frames` run at most a
// day of frames; `key` takes the names SDL gives keys.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error);

// Frames that `wait S` runs at 60 frames a second.
long framesForSeconds(double seconds);

}  // namespace platform::harness
