// QuietAlsa.cpp: an empty error handler set in the ALSA library SDL opens, found by name so that
// the game neither links it nor needs its headers.
#include "platform/backend/sdl/QuietAlsa.h"

#include "platform/backend/sdl/SharedLibrary.h"

namespace platform {

namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietenAlsaLibrary() {
    // The same library SDL's ALSA driver opens: one copy in the process, so one handler.
    static SharedLibrary alsa("libasound.so.2");
    int (*setHandler)(AlsaErrorHandler) = nullptr;
    alsa.find("snd_lib_error_set_handler", setHandler);
    if (setHandler) setHandler(&ignoreAlsaError);
}

}  // namespace platform
