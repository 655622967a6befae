// XdgOpen.h: web addresses opened in the desktop's browser.
#pragma once

#include <string>

namespace platform {

// Runs "xdg-open URL" with an argument vector (no shell); false (logged) when it cannot start.
bool openWithXdgOpen(const std::string& url);

}  // namespace platform
