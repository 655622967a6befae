// PngSize.h: a PNG file's pixel size from its header, without decoding the pixels.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Types.h"

namespace platform {

// Nothing when the file cannot be read or does not start as a PNG does.
std::optional<Size> pngSize(const std::string& path);

}  // namespace platform
