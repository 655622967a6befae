// GameHost.h: how a host without an advertisement network or rating prompt (desktop, browser)
// answers the game's messages, and the web addresses its posts open.
#pragma once

#include <string>

#include "platform/host/HostHandlers.h"

namespace app {

// `sharePage` is the page a post links to ("" = posts carry their text alone).
platform::HostHandlers gameHostHandlers(const std::string& sharePage);

}  // namespace app
