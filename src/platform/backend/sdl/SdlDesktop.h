// SdlDesktop.h: desktop facts the launcher needs before a window exists.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Types.h"

namespace platform {

// The per-user data folder for the application (created, ends in a separator), or "" on failure.
std::string defaultWritablePath(const char* appName);
// The folder of the running executable, ending in a separator, or "".
std::string executableDir();

}  // namespace platform
