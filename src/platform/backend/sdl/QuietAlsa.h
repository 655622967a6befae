// QuietAlsa.h: the ALSA library writes its own errors straight to standard error: eight lines of
// them on a machine without a sound card, before SDL reports the same failure in one.
#pragma once

namespace platform {

// Drops the ALSA library's own error lines for the process (the opening of the sound device logs
// what went wrong); does nothing where that library is not installed.
void quietenAlsaLibrary();

}  // namespace platform
