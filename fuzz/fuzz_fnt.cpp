// fuzz_fnt.cpp: the bitmap-font parser never crashes, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/draw/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::BMFont font;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (font.parse(text, error)) {
        for (int c = 0; c < 256; ++c) font.glyph(c);
    }
    return 0;
}
