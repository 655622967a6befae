// Image.cpp: facts about decoded pixels.
#include "platform/draw/Renderer.h"

namespace platform {

bool Image::opaque() const {
    if (rgba.empty()) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace platform
