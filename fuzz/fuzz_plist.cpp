// fuzz_plist.cpp: the atlas parser never crashes, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/draw/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::logging::setQuiet(true);
    platform::SpriteFrameCache cache;
    cache.addSpriteFramesWithText(std::string(reinterpret_cast<const char*>(data), size), nullptr, "fuzz.plist");
    return 0;
}
