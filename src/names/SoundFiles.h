// SoundFiles.h: the music and the effect the game plays.
#pragma once

namespace names::sound {

// Loops through every game.
inline constexpr const char* kGameMusic = "doodle.mp3";
// Played once as the end panel opens.
inline constexpr const char* kEndMusic = "sonar.mp3";
// An accepted tap, a star or the crown.
inline constexpr const char* kDrop = "waterdrop.mp3";

}  // namespace names::sound
