// XdgOpen.cpp: xdg-open spawned directly, and reaped off the main thread.
#include "platform/backend/sdl/XdgOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

bool openWithXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        log("browser: could not start xdg-open for %s: %s", url.c_str(), std::strerror(error));
        return false;
    }
    // xdg-open may wait for the browser to exit.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace platform
