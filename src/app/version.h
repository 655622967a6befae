// version.h: the game's version text.
#pragma once

namespace app {

// "1.10"
const char* versionText();

}  // namespace app
