// SettingKeys.h: the keys of the settings in the key-value store.
#pragma once

namespace names::key {

inline constexpr const char* kFirstLaunch = "firstLaunch";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kFx = "fx";
inline constexpr const char* kUndo = "undo";
inline constexpr const char* kUndoTimer = "undoTimer";
inline constexpr const char* kAds = "ads";
inline constexpr const char* kHints = "hints";
inline constexpr const char* kSkin = "skin";

}  // namespace names::key
