// FontFiles.h: the two bitmap fonts every label is drawn with.
#pragma once

namespace names::font {

// Captions, titles and notes.
inline constexpr const char* kText = "News-Gothic-MT-original-export.fnt";
// The numbers on the end and undo panels.
inline constexpr const char* kNumbers = "numbers-export.fnt";

}  // namespace names::font
