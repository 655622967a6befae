// ScriptKeys.cpp: SDL's key names that hold no space (a script line's argument cannot hold one).
#include "platform/harness/ScriptKeys.h"

#include <array>
#include <string_view>

namespace platform::harness {

namespace {
constexpr std::array<std::string_view, 37> kNamed{
    "Return",   "Escape",     "Backspace", "Tab",     "Space",  "CapsLock",    "PrintScreen", "ScrollLock",
    "Pause",    "Insert",     "Home",      "PageUp",  "Delete", "End",         "PageDown",    "Right",
    "Left",     "Down",       "Up",        "Numlock", "Menu",   "Application", "Help",        "Select",
    "Stop",     "Again",      "Undo",      "Cut",     "Copy",   "Paste",       "Find",        "Mute",
    "VolumeUp", "VolumeDown", "Power",     "Execute", "Clear"};
}  // namespace

bool isKeyName(const std::string& name) {
    // A printable character names its own key; SDL names letters in upper case.
    if (name.size() == 1) return name[0] > ' ' && name[0] < 0x7f && !(name[0] >= 'a' && name[0] <= 'z');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
        const int number = std::stoi(name.substr(1));
        return (name.size() == 2 || (name[2] >= '0' && name[2] <= '9')) && number >= 1 && number <= 24;
    }
    for (std::string_view named : kNamed) {
        if (name == named) return true;
    }
    return false;
}

const char* keyNameExamples() {
    return "N, 7, F11, Escape, Return, Space, Left, with Ctrl+ before one for Control held";
}

}  // namespace platform::harness
