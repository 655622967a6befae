// StarBurst.cpp: the settings every star burst shares.
#include "skins/StarBurst.h"

#include "platform/core/Engine.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/TextureCache.h"

namespace skins {

// Starts from the engine's explosion preset and overwrites its settings, so that bursts differ
// only in the count and colours from `burst` and in the blend mode. The caller adds the result to
// a node and positions it; from then on the system plays and removes itself.
std::shared_ptr<platform::ParticleSystem> makeStarBurst(const StarBurst& burst, const platform::BlendFunc blend) {
    const platform::Color4F none{0.f, 0.f, 0.f, 0.f};
    auto system = platform::ParticleSystem::createExplosion();
    system->setAutoRemoveOnFinish(true);
    system->setTexture(platform::engine().textures().addImage(kStarBurstImage));
    system->setTotalParticles(burst.particles);
    // Together with the duration of 0.1 seconds this leaves room for about 100 particles, released
    // almost at once.
    system->setEmissionRate(1000.f);
    system->setBlendFunc(blend);
    system->setDuration(0.1f);
    // Gravity, speed and the two accelerations set below belong to this mode, so it is chosen
    // before them.
    system->setEmitterMode(platform::ParticleSystem::Mode::GRAVITY);
    system->setStartColor(burst.startColour);
    // Zero variance gives all particles exactly the burst's own colours, alpha included.
    system->setStartColorVar(none);
    system->setEndColor(burst.endColour);
    system->setEndColorVar(none);
    system->setStartSize(15.f);
    system->setStartSizeVar(5.f);
    system->setEndSize(10.f);
    system->setEndSizeVar(5.f);
    // Without gravity or acceleration the particles fly outwards in straight lines, at speeds
    // between 50 and 100.
    system->setGravity({0.f, 0.f});
    system->setRadialAccel(0.f);
    system->setRadialAccelVar(0.f);
    system->setSpeed(75.f);
    system->setSpeedVar(25.f);
    system->setTangentialAccel(0.f);
    system->setTangentialAccelVar(0.f);
    system->setLife(0.5f);
    system->setLifeVar(1.f);
    return system;
}

}  // namespace skins
