// HeadlessBackend.h: no window, no sound, a simulated clock. Frames are drawn offscreen: by the
// software renderer into a memory surface (the same bytes on every run), or by OpenGL through the
// offscreen video driver.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

// `renderer` is "software", "opengl" or "opengles2"; null, with a line saying why, when it
// cannot be made.
std::unique_ptr<Backend> createHeadlessBackend(Size frame, const std::string& renderer = "software");

}  // namespace platform
