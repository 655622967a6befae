// ScriptKeys.h: the key names a play script's `key` line may give: the names SDL gives keys, which
// are what the desktop and the browser hand the application.
#pragma once

#include <string>

namespace platform::harness {

// True for a key a keyboard can send by that name ("N", "7", "F11", "Escape", "Left", "/"):
// letters upper-case as SDL names them.
bool isKeyName(const std::string& name);
// A few examples of the names, for a message that refuses one.
const char* keyNameExamples();

}  // namespace platform::harness
