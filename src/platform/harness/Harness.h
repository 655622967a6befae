// Harness.h: the desktop program: the command line, then the runtime's frames in a plain loop.
#pragma once

#include "platform/harness/AppDescription.h"

namespace platform::harness {

// Parses the command line, starts the runtime for `app` and runs frames until the window closes
// or the script ends. Returns the exit status.
int run(int argc, char** argv, const AppDescription& app);

}  // namespace platform::harness
