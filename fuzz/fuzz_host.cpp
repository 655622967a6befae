// fuzz_host.cpp: host message text of any content is dropped or served without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/HostBridge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::logging::setQuiet(true);
    platform::HostBridge bridge;
    bridge.receive(std::string(reinterpret_cast<const char*>(data), size));
    bridge.pump();
    return 0;
}
