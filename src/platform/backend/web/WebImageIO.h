// WebImageIO.h: image files in the browser build, through the stb single-file libraries.
#pragma once

#include <string>

#include "platform/draw/Renderer.h"

namespace platform {

// Decodes a PNG (or JPEG) file into straight-alpha RGBA rows; false when it cannot.
bool loadImageWithStb(const std::string& path, Image& out);
// Encodes RGBA rows as PNG bytes; empty (logged) when the image is inconsistent.
std::string encodePng(const Image& image);
// Writes RGBA rows as a PNG file; false (logged) when it cannot.
bool savePngWithStb(const std::string& path, const Image& image);

}  // namespace platform
