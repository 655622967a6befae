// PanelItems.h: builders for the labels, pictures and tappable buttons that overlay views put on their panel.
#pragma once

#include <string>

#include "names/FontFiles.h"
#include "platform/core/Types.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"

namespace views {

// Buttons sit above everything else on a panel.
inline constexpr int kButtonZOrder = 210;

// Adds a black bitmap-font label, anchored at its centre, created left-aligned and then given `align`.
platform::Label* addLabel(platform::Node& panel, const std::string& text, float scale, platform::Vec2 position,
                          platform::TextHAlignment align = platform::TextHAlignment::LEFT,
                          const char* font = names::font::kText);

// Shrinks the label, keeping its proportions, until it is at most `width` wide.
void fitWidth(platform::Label& label, float width);

// Adds a picture anchored at its centre.
platform::Sprite* addPicture(platform::Node& panel, const std::string& image, float scale, platform::Vec2 position);

// Adds a named button at z-order 210 whose hit area is `boxFraction` of the image's unscaled size.
platform::Sprite* addButton(platform::Node& panel, const std::string& image, const std::string& name, float scale,
                            platform::Vec2 position, float boxFraction);

}  // namespace views
