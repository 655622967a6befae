// AtlasPlist.h: the texture-atlas plist layout (a "frames" dictionary and "metadata") read into
// plain records, for SpriteFrameCache.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

struct AtlasFrame {
    std::string name;
    Rect rect;  // texture pixels, origin top left; size as displayed (before rotation)
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct AtlasPlist {
    std::string textureFileName;  // "" when the metadata names none
    // The size the frame rectangles are measured in; its image may be stored smaller (an atlas
    // shipped at the size it is drawn). Empty when the metadata gives none.
    Size textureSize;
    std::vector<AtlasFrame> frames;
};

// False with a reason in `error` (naming the frame, key, value or XML line) when malformed.
bool parseAtlasPlist(const std::string& text, AtlasPlist& out, std::string& error);

}  // namespace platform
