// LinkedGame.h: a page opened with a game's link ("#g=" and the moves' code) replays that game over
// a new game's screen; a link that holds no legal game says so and leaves the new game.
#pragma once

namespace screen {
class GUILayer;
}

namespace app {

// Looks once at the page's fragment; nothing happens where the game was opened without a link.
void openLinkedGame(screen::GUILayer& gameScreen);

}  // namespace app
