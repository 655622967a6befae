// version.cpp: the version text shown on the splash screen and by --version.
#include "app/version.h"

namespace app {

const char* versionText() {
    return "1.10";
}

}  // namespace app
