// SharedLibrary.h: an SDL companion library opened at run time and its functions found by name,
// for libraries only some runs need: linked, each would be mapped, with everything it links, into
// every process.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

class SharedLibrary {
public:
    // Opens `file`; a failure is kept for ok() to report. The library stays loaded for the process.
    explicit SharedLibrary(const char* file) : file_(file), object_(SDL_LoadObject(file)) {
        if (!object_) problem_ = std::string("cannot load ") + file + " (" + SDL_GetError() + ")";
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    template <typename F>
    void find(const char* name, F& out) {
        out = object_ ? reinterpret_cast<F>(SDL_LoadFunction(object_, name)) : nullptr;
        if (!out && problem_.empty()) problem_ = file_ + " has no " + name;
    }
    // Whether the library and every function asked for were found; logs `what` and why not, once.
    bool ok(const char* what);

private:
    std::string file_;
    void* object_;
    std::string problem_;
    bool reported_ = false;
};

}  // namespace platform
