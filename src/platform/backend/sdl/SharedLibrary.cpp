// SharedLibrary.cpp: the one report of a library that cannot be used.
#include "platform/backend/sdl/SharedLibrary.h"

#include "platform/core/Log.h"

namespace platform {

bool SharedLibrary::ok(const char* what) {
    if (problem_.empty()) return true;
    if (!reported_) log("%s: %s", what, problem_.c_str());
    reported_ = true;
    return false;
}

}  // namespace platform
