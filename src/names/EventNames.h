// EventNames.h: the custom events of the game and the key of the one that carries data.
#pragma once

namespace names::event {

inline constexpr const char* kScoreDidChange = "scoreDidChange";
inline constexpr const char* kGameEnded = "gameEnded";
inline constexpr const char* kNewGame = "newGame";
inline constexpr const char* kEnableTouch = "enableTouch";
inline constexpr const char* kUpdateUndo = "updateUndo";

// The key of "enableTouch"'s map from text to boolean.
inline constexpr const char* kEnableKey = "enable";

}  // namespace names::event
