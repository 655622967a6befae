// Options.h: the command line of the game binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace platform::harness {

enum class HostMode { Auto, Silent };

struct Options {
    std::optional<Size> size;
    bool fullscreen = false;
    std::string dataDir;
    std::string resources;
    std::optional<uint32_t> seed;
    bool headless = false;
    std::string renderer;
    std::string script;
    HostMode host = HostMode::Auto;
    bool noBrowser = false;
    bool trace = false;
    bool stats = false;
    std::string logFile;
    bool version = false;
    bool help = false;
};

// Parses argv; on a bad option returns nothing and sets `error` to a message naming it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
// The usage text of --help, for the program named `program`.
std::string usageText(const std::string& program);

}  // namespace platform::harness
