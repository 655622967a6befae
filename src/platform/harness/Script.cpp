// Script.cpp: the play-script parser. Parsing is strict so a typo stops the run at its line.
#include "platform/harness/Script.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/harness/ScriptKeys.h"

namespace platform::harness {

namespace {

using Type = ScriptCommand::Type;

// A day of game time: far beyond any real script, while a typo of a few digits is refused rather
// than running for months of frames.
constexpr double kMaxFrames = 24.0 * 60 * 60 * 60;
// Some editors start a UTF-8 file with one.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Takes the next word and needs strtod to use up all of it, so "12px" is refused, where the
// stream's own number reading would take 12 and leave the rest. The finite check turns away "inf",
// "nan" and values too large for a double. `out` may have changed even when the result is false.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Finds out by reading a word, so it uses one up when there is one; call it after the last
// argument has been read.
bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// Bytes outside printable ASCII written as \xNN, so an invisible character in a word shows.
std::string visible(const std::string& word) {
    std::string out;
    for (const char c : word) {
        // Without the cast a byte such as 0xC2 can be negative where char is signed; it would then
        // fail the range test and print as FFFFFFC2, cut short by the buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f) {
            out += c;
        } else {
            // Backslash, x, two digits and the closing zero fill it exactly. A no-break space in
            // front of "wait" comes out as \xC2\xA0wait.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    // A blank text has no first character to keep, and substr would throw if it started at npos.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Parses one non-empty, non-comment line; an empty result with `reason` set means a bad line.
std::optional<ScriptCommand> parseLine(const std::string& line, std::string& reason) {
    // Built once, on the first call. The lookup is case-sensitive, so "Tap" is an unknown command.
    static const std::unordered_map<std::string, Type> kNames = {{"wait", Type::Wait},
                                                                 {"frames", Type::Frames},
                                                                 {"tap", Type::Tap},
                                                                 {"down", Type::Down},
                                                                 {"move", Type::Move},
                                                                 {"up", Type::Up},
                                                                 {"cell", Type::Cell},
                                                                 {"button", Type::Button},
                                                                 {"host", Type::Host},
                                                                 {"key", Type::Key},
                                                                 {"background", Type::Background},
                                                                 {"foreground", Type::Foreground},
                                                                 {"screenshot", Type::Screenshot},
                                                                 {"dump", Type::Dump},
                                                                 {"quit", Type::Quit}};
    std::istringstream in(line);
    std::string word;
    in >> word;
    const auto it = kNames.find(word);
    if (it == kNames.end()) {
        reason = "unknown command '" + visible(word) + "'";
        return std::nullopt;
    }
    ScriptCommand c;
    c.type = it->second;
    double a = 0, b = 0;
    switch (c.type) {
        case Type::Wait:
            // Fractions are allowed, and the limit is compared in frames: 86400 seconds make
            // 5184000 frames and pass, 86401 do not.
            if (!readNumber(in, a) || a < 0 || a * 60.0 > kMaxFrames || !atEnd(in)) {
                reason =
                    "wait needs one number of seconds, at most " + std::to_string(static_cast<long>(kMaxFrames / 60));
                return std::nullopt;
            }
            c.seconds = a;
            break;
        case Type::Frames:
            // The floor test refuses 2.5 but takes 3.0 or 1e3. With the range checked too, the
            // cast to long below loses nothing.
            if (!readNumber(in, a) || a < 0 || a != std::floor(a) || a > kMaxFrames || !atEnd(in)) {
                reason = "frames needs one whole number, at most " + std::to_string(static_cast<long>(kMaxFrames));
                return std::nullopt;
            }
            c.count = static_cast<long>(a);
            break;
        case Type::Tap:
        case Type::Down:
        case Type::Move:
        case Type::Up:
            // Negative and fractional pixels are accepted; only the number of arguments and their
            // form are checked.
            if (!readNumber(in, a) || !readNumber(in, b) || !atEnd(in)) {
                reason = word + " needs two coordinates X Y";
                return std::nullopt;
            }
            c.x = static_cast<float>(a);
            c.y = static_cast<float>(b);
            break;
        case Type::Cell:
            // Column and row travel in x and y. As small whole numbers they are exact as floats,
            // so ScriptRunner can cast them back to int.
            if (!readNumber(in, a) || !readNumber(in, b) || !atEnd(in) || a != std::floor(a) || b != std::floor(b) ||
                a < 0 || a > 9 || b < 0 || b > 9) {
                reason = "cell needs a column and a row from 0 to 9";
                return std::nullopt;
            }
            c.x = static_cast<float>(a);
            c.y = static_cast<float>(b);
            break;
        case Type::Host: {
            // The rest of the line, raw: malformed messages are a test's business.
            const auto pos = line.find("host");
            // With nothing after the word, pos + 4 is the line's length, which substr allows, and
            // the text is empty. Spaces inside a message are kept.
            c.text = trimmed(line.substr(pos + 4));
            break;
        }
        case Type::Key: {
            if (!(in >> c.text) || !atEnd(in)) {
                reason = "key needs one key name";
                return std::nullopt;
            }
            const std::string ctrl = "Ctrl+";
            // The prefix comes off for the check only: c.text keeps it, and ScriptRunner::key
            // splits it again. "Ctrl+" alone leaves an empty name, which isKeyName refuses.
            const std::string name = c.text.rfind(ctrl, 0) == 0 ? c.text.substr(ctrl.size()) : c.text;
            if (!isKeyName(name)) {
                reason = "unknown key '" + name + "' (keys are named as SDL names them: " + keyNameExamples() + ")";
                return std::nullopt;
            }
            break;
        }
        case Type::Button:
        case Type::Screenshot:
        case Type::Dump:
            // The argument is a single word, so a name with a space in it is refused as two.
            if (!(in >> c.text) || !atEnd(in)) {
                reason = word + " needs one argument";
                return std::nullopt;
            }
            break;
        case Type::Background:
        case Type::Foreground:
        case Type::Quit:
            if (!atEnd(in)) {
                reason = word + " takes no argument";
                return std::nullopt;
            }
            break;
    }
    return c;
}

}  // namespace

// Rounds up, so part of a frame costs a whole one: 0.11 seconds are 6.6 frames and give 7. Zero
// seconds give no frame.
long framesForSeconds(double seconds) {
    // A small tolerance keeps "wait 0.1" at 6 frames despite binary fractions.
    return static_cast<long>(std::ceil(seconds * 60.0 - 1e-9));
}

// All or nothing: the first bad line discards the commands already parsed. A text of blank lines
// and comments succeeds with an empty list.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches the file.
        ++number;
        std::string line = raw;
        // getline leaves the '\r' of a CRLF ending. It goes here because `line`, not the trimmed
        // body, is what messages and `source` show.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string body = trimmed(line);
        if (body.empty() || body[0] == '#') continue;
        // A '#' ends the line except for host messages, whose text is raw.
        if (body.rfind("host", 0) != 0 || (body.size() > 4 && body[4] != ' ' && body[4] != '\t')) {
            // "tap 5 5 # left" becomes "tap 5 5". Without a '#', find gives npos and substr keeps
            // the whole body.
            body = trimmed(body.substr(0, body.find('#')));
        }
        std::string reason;
        auto c = parseLine(body, reason);
        if (!c) {
            error = "line " + std::to_string(number);
            error.append(": ").append(reason).append(": ").append(line);
            return std::nullopt;
        }
        // Numbers start at 1, so none can be mistaken for the -1 with which ScriptRunner marks a
        // quit.
        c->line = number;
        c->source = line;
        out.push_back(std::move(*c));
    }
    return out;
}

}  // namespace platform::harness
