// Harness.h: the program's frame loop, window or headless, and the play-script runner.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Application;
}

namespace platform::harness {

using AppFactory = std::function<std::unique_ptr<Application>()>;

// Parses the command line, sets up the backend, the engine and the desktop host, launches the
// application and runs it until the window closes or the script ends. Returns the exit status.
int run(int argc, char** argv, const std::string& version, const AppFactory& makeApp);

}  // namespace platform::harness
