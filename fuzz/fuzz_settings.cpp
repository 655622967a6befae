// fuzz_settings.cpp: a settings file of any content is read (or set aside) without a crash, every
// typed read of it answers, and what is written back reads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"

namespace {
namespace fs = std::filesystem;

// Every input is written and synced twice: on a memory-backed folder the sync costs nothing, so
// the fuzzer runs at the speed of the code under test rather than the disk's.
fs::path scratchFolder() {
    std::error_code error;
    const fs::path memory = "/dev/shm";
    const fs::path base = fs::is_directory(memory, error) ? memory : fs::temp_directory_path();
    return base / ("vorlen-fuzz-settings-" + std::to_string(getpid()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::logging::setQuiet(true);
    static const fs::path dir = scratchFolder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::KeyValueStore store(file.string());
    for (const char* key : {"music", "fx", "undo", "undoTimer", "ads", "hints", "skin", "firstLaunch"}) {
        store.getIntegerForKey(key);
        store.getFloatForKey(key);
        store.getBoolForKey(key);
        store.getStringForKey(key);
    }
    store.setIntegerForKey("undo", store.getIntegerForKey("undo"));
    if (!store.flush()) return 0;
    const platform::KeyValueStore reread(file.string());
    for (const char* key : {"music", "fx", "undo", "undoTimer", "ads", "hints", "skin", "firstLaunch"}) {
        if (reread.hasKey(key) != store.hasKey(key) || reread.getIntegerForKey(key) != store.getIntegerForKey(key) ||
            reread.getStringForKey(key) != store.getStringForKey(key) ||
            reread.getBoolForKey(key) != store.getBoolForKey(key) ||
            reread.getFloatForKey(key) != store.getFloatForKey(key)) {
            __builtin_trap();
        }
    }
    return 0;
}
