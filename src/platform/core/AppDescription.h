// AppDescription.h: what an application tells the engine about itself at start. The engine
// layer holds no knowledge of any game: names, keys, host answers and clocks come from here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Types.h"

namespace platform {

class Application;

struct AppDescription {
    // Short lower-case name: the program's name in messages, --version, the data folder.
    std::string name;
    std::string version;
    std::string windowTitle;
    // Window icon, relative to the resource folder ("" for none).
    std::string iconFile;
    // The page a share links to ("" = shares carry their text alone).
    std::string sharePage;
    // The colour of the bars around the frame when the window's shape is not the frame's.
    Color3B backgroundColour{0, 0, 0};
    // Makes the application object; called once the engine exists.
    std::function<std::unique_ptr<Application>()> makeApplication;
};

}  // namespace platform
