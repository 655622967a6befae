// SdlImageIO.h: image files, shared by the window and headless backends.
#pragma once

#include <string>

#include "platform/draw/Renderer.h"

namespace platform {

// Decodes a PNG into straight-alpha RGBA rows; false when the file is missing, not a PNG or damaged.
bool loadImageFile(const std::string& path, Image& out);
// Writes RGBA rows as a PNG; false (logged) when the image is inconsistent or the file cannot be written.
bool savePngFile(const std::string& path, const Image& image);

}  // namespace platform
