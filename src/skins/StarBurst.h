// StarBurst.h: the short burst of star particles that marks a visited dot, a gold star and the
// crown; the bursts differ only in their number of particles and their colours.
#pragma once

#include <memory>

#include "platform/core/Types.h"

namespace platform {
class ParticleSystem;
}

namespace skins {

struct StarBurst {
    int particles;
    platform::Color4F startColour;
    platform::Color4F endColour;
};

// The particles' image.
inline constexpr const char* kStarBurstImage = "starshape@3x.png";

// A burst of the engine's explosion kind that removes itself when done; not yet placed.
std::shared_ptr<platform::ParticleSystem> makeStarBurst(const StarBurst& burst, platform::BlendFunc blend);

}  // namespace skins
