// Harness.cpp: the desktop's own loop around the runtime's frame.
#include "platform/harness/Harness.h"

#include <cstdio>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/harness/Options.h"
#include "platform/harness/Runtime.h"

namespace platform::harness {

namespace {
// "Keys:" and one line per binding, the keys in a column of their own.
std::string keysHelp(const std::vector<AppDescription::KeyHelp>& keys) {
    if (keys.empty()) return "";
    std::string text = "\nKeys:\n";
    for (const auto& k : keys) {
        text += "  " + k.keys + std::string(k.keys.size() < 16 ? 16 - k.keys.size() : 1, ' ') + k.does + "\n";
    }
    return text;
}

// Decoded images and textures are megabytes each and short-lived at load. glibc's threshold for
// giving a block its own mapping rises to the largest block freed so far, after which such
// buffers come from the heap and their pages stay with the process once freed; a fixed threshold
// hands every one back as it goes.
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
}  // namespace

int run(int argc, char** argv, const AppDescription& app) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", app.name.c_str(), error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s%s", usageText(app.name).c_str(), keysHelp(app.keys).c_str());
        return 0;
    }
    if (options->version) {
        std::printf("%s %s\n", app.name.c_str(), app.version.c_str());
        return 0;
    }
    returnLargeBlocksToTheSystem();
    StartFailure failure;
    const auto runtime = Runtime::start(*options, app, failure);
    if (!runtime) {
        std::fprintf(stderr, "%s: %s\n", app.name.c_str(), failure.message.c_str());
        return failure.status;
    }
    while (runtime->frame()) runtime->waitForNextFrame();
    return runtime->stop();
}

}  // namespace platform::harness
