// AppDescription.h: what an application tells the engine about itself at start. The engine
// layer holds no knowledge of any game: names, keys, host answers and clocks come from here.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Application;

struct AppDescription {
    // Short lower-case name: the program's name in messages, --version, the data folder.
    std::string name;
    std::string version;
    std::string windowTitle;
    // Window icon, relative to the resource folder ("" for none).
    std::string iconFile;
    // Makes the application object; called once the engine exists.
    std::function<std::unique_ptr<Application>()> makeApplication;
};

}  // namespace platform
