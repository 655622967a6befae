// GameDescription.cpp: the game's names, window and application object.
#include "app/GameDescription.h"

#include "app/GameApp.h"
#include "app/version.h"

namespace app {

platform::AppDescription describeGame() {
    platform::AppDescription d;
    d.name = "vorlen";
    d.version = versionText();
    d.windowTitle = "Vorlen";
    d.iconFile = "common/icon.png";
    d.backgroundColour = {247, 247, 247};
    d.sharePage = VORLEN_SHARE_URL;
    d.makeApplication = [] { return std::make_unique<GameApp>(); };
    return d;
}

}  // namespace app
