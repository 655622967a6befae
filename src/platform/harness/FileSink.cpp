// FileSink.cpp: dumps and screenshots as files; PNG encoding is the backend's.
#include <fstream>

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/harness/ScriptSink.h"

namespace platform::harness {

// Stores a script's dumps and screenshots as files under the given names, reporting failure as
// false with a message in error.
bool FileSink::keepDump(const std::string& name, const std::string& jsonText, std::string& error) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << jsonText;
    // A failed open sets the stream's fail state and turns the write into a no-op, so it shows up
    // here.
    if (!out) {
        error = "cannot write the dump " + name;
        return false;
    }
    return true;
}

bool FileSink::keepScreenshot(const std::string& name, const Image& image, std::string& error) {
    if (!engine().backend().savePNG(name, image)) {
        error = "cannot write the screenshot " + name;
        return false;
    }
    return true;
}

}  // namespace platform::harness
