// NodeNames.h: the names by which the game finds its nodes: a hit test resolves to one of these,
// and the board tells its own objects apart by them.
#pragma once

namespace names::node {

// The board's objects.
inline constexpr const char* kGridDot = "gridDot";
inline constexpr const char* kBigDot = "bigDot";
inline constexpr const char* kRadar = "radar";
inline constexpr const char* kHintDot = "hintDot";

// The game screen's buttons.
inline constexpr const char* kNewButton = "newButton";
inline constexpr const char* kUndoButton = "undoButton";
inline constexpr const char* kHelpButton = "helpButton";
inline constexpr const char* kSettingsButton = "settingsButton";
inline constexpr const char* kScoreButton = "scoreButton";

// The overlay views' panel and buttons.
inline constexpr const char* kOverlayGrid = "overlayGrid";
inline constexpr const char* kCloseButton = "CloseButton";
inline constexpr const char* kPlusButton = "PlusButton";

// The end panel's buttons.
inline constexpr const char* kNewGame = "newGame";
inline constexpr const char* kTwitter = "twitter";
inline constexpr const char* kFacebook = "facebook";

}  // namespace names::node
