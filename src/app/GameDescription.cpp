// GameDescription.cpp: the game's names, window, keys (from the game screen's table of views),
// host answers and board cells.
#include "app/GameDescription.h"

#include "app/GameApp.h"
#include "app/GameHost.h"
#include "app/RunningGameScreen.h"
#include "app/ScreenBucket.h"
#include "app/version.h"
#include "board/GameScene.h"
#include "screen/GUILayer.h"
#include "screen/ViewTable.h"

namespace app {

platform::AppDescription describeGame() {
    platform::AppDescription d;
    d.name = "vorlen";
    d.version = versionText();
    d.windowTitle = "Vorlen";
    d.iconFile = "common/icon.png";
    d.backgroundColour = {247, 247, 247};
    // Each pair of keys and their effect is copied from the screen's own table, so the help
    // follows that table without a second list here.
    for (const auto& [keys, does] : screen::keyHelp()) d.keys.push_back({keys, does});
    d.host = gameHostHandlers(VORLEN_SHARE_URL);
    // The function itself is stored, not a result, so the running screen is looked up at each
    // call.
    d.cellLocator = locateCell;
    d.resourceFolders = resourceFolders;
    d.makeApplication = [] { return std::make_unique<GameApp>(); };
    return d;
}

// Gives no value while no game screen is running or its board does not exist yet, so callers must
// check before using the position.
std::optional<platform::Vec2> locateCell(int column, int row) {
    const screen::GUILayer* layer = runningGameScreen();
    if (!layer || !layer->getBoard()) return std::nullopt;
    return layer->getBoard()->cellCentreWorld(column, row);
}

}  // namespace app
