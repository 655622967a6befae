// fuzz_script.cpp: the play-script parser never crashes, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/harness/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    platform::harness::parseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
