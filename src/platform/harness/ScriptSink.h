// ScriptSink.h: where a play script's dump and screenshot lines keep what they write: files on
// the desktop, memory in a browser.
#pragma once

#include <string>

#include "platform/draw/Renderer.h"

namespace platform::harness {

class ScriptSink {
public:
    virtual ~ScriptSink() = default;
    // Keeps the scene dump's JSON text under `name`; false with `error` set when it cannot.
    virtual bool keepDump(const std::string& name, const std::string& jsonText, std::string& error) = 0;
    // Keeps the frame as a PNG under `name`; false with `error` set when it cannot.
    virtual bool keepScreenshot(const std::string& name, const Image& image, std::string& error) = 0;
};

// Writes each under its name as a file path (relative paths from the working folder).
class FileSink : public ScriptSink {
public:
    bool keepDump(const std::string& name, const std::string& jsonText, std::string& error) override;
    bool keepScreenshot(const std::string& name, const Image& image, std::string& error) override;
};

}  // namespace platform::harness
