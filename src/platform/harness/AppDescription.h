// AppDescription.h: what an application tells the engine about itself at start. The engine
// layer holds no knowledge of any game: names, keys, host answers and clocks come from here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/host/HostHandlers.h"

namespace platform {

class Application;

struct AppDescription {
    // One line of the keys' help: the keys ("P or Space") and what they do ("pause").
    struct KeyHelp {
        std::string keys;
        std::string does;
    };
    // The world position of the centre of a board cell, or nothing when none is shown.
    using CellLocator = std::function<std::optional<Vec2>(int column, int row)>;

    // Short lower-case name: the program's name in messages, --version, the data folder.
    std::string name;
    std::string version;
    std::string windowTitle;
    // Window icon, relative to the resource folder ("" for none).
    std::string iconFile;
    // The colour of the bars around the frame when the window's shape is not the frame's.
    Color3B backgroundColour{0, 0, 0};
    // Listed by --help; the keys themselves reach Application::onKey.
    std::vector<KeyHelp> keys;
    // How the host side answers the application's messages where no host application runs.
    HostHandlers host;
    // Calendar time the application reads (Engine::wallClockNanos); empty: the backend's clock.
    std::function<int64_t()> wallClock;
    // Where a play script's `cell C R` taps; empty: the command always fails.
    CellLocator cellLocator;
    // The resource folders a frame of this size draws from (a browser fetches only these).
    std::function<std::vector<std::string>(Size frame)> resourceFolders;
    // Makes the application object; called once the engine exists.
    std::function<std::unique_ptr<Application>()> makeApplication;
};

}  // namespace platform
