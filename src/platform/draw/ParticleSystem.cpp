// ParticleSystem.cpp: gravity-mode particles in the system's own node space, emitted at the
// accumulated rate until the duration is over; every random draw comes from the engine's source.
#include "platform/draw/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Renderer.h"

namespace platform {

namespace {

// Simulates short-lived particles and draws each as a tinted square. update() first emits new
// particles, then ages and moves all of them, and finally drops the dead; emit() gives each
// particle its start values and rates of change per second, so later steps need only multiply by
// dt. Once the duration has passed and the last particle is gone, the system unschedules itself
// and may leave its parent. draw() reads the state update() left behind.
float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

Color4F varied(Color4F base, Color4F var, Random& random) {
    // Draw order r, g, b, a keeps runs with one seed identical.
    const float r = clamp01(base.r + var.r * random.minusOneToOne());
    const float g = clamp01(base.g + var.g * random.minusOneToOne());
    const float b = clamp01(base.b + var.b * random.minusOneToOne());
    const float a = clamp01(base.a + var.a * random.minusOneToOne());
    return {r, g, b, a};
}

// Adding 0.5 before the floor rounds to nearest: 0.5 becomes 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::floor(clamp01(v) * 255.f + 0.5f));
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::createExplosion() {
    return createNode<ParticleSystem>();
}

ParticleSystem::ParticleSystem() {
    particles_.reserve(total_);
}

// A negative count becomes zero. Lowering the limit cuts surplus particles from the end at once;
// reserving the rest spares emit() reallocations.
void ParticleSystem::setTotalParticles(int n) {
    total_ = std::max(0, n);
    if (particles_.size() > static_cast<size_t>(total_)) particles_.resize(total_);
    particles_.reserve(total_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (mode_ == Mode::RADIUS) {
        log("particle system %s: radius mode is not supported, using gravity mode", getName().c_str());
    }
    scheduleUpdate();
}

// The sequence of random draws is part of the result: reordering them changes what a given seed
// produces.
void ParticleSystem::emit() {
    Random& random = engine().random();
    Particle p{};
    p.pos = {posVar_.x * random.minusOneToOne(), posVar_.y * random.minusOneToOne()};
    p.life = std::max(0.f, life_ + lifeVar_ * random.minusOneToOne());
    const Color4F start = varied(startColour_, startColourVar_, random);
    const Color4F end = varied(endColour_, endColourVar_, random);
    const float startSize = std::max(0.f, startSize_ + startSizeVar_ * random.minusOneToOne());
    const float endSize = std::max(0.f, endSize_ + endSizeVar_ * random.minusOneToOne());
    // A zero lifetime would divide by zero; its rates stay 0 and update() removes the particle in
    // the same step.
    const float perSecond = p.life > 0.f ? 1.f / p.life : 0.f;
    p.colour = start;
    p.deltaColour = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                     (end.a - start.a) * perSecond};
    p.size = startSize;
    // Size 10 shrinking to 4 over 2 seconds gives -3 per second.
    p.deltaSize = (endSize - startSize) * perSecond;
    const float angle = (angle_ + angleVar_ * random.minusOneToOne()) * std::numbers::pi_v<float> / 180.f;
    const float speed = speed_ + speedVar_ * random.minusOneToOne();
    p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * random.minusOneToOne();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random.minusOneToOne();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Decided before elapsed_ advances, so a step that begins within the duration emits for its
    // whole dt.
    const bool emitting = elapsed_ < duration_;
    if (emitting && particles_.size() < static_cast<size_t>(total_)) {
        // The fraction carries over between steps: a rate of 50 with dt 0.05 adds 2.5, emitting
        // two and keeping 0.5. Nothing is added while the system is full.
        emitCounter_ += emissionRate_ * dt;
        while (emitCounter_ >= 1.f && particles_.size() < static_cast<size_t>(total_)) {
            emit();
            emitCounter_ -= 1.f;
        }
    }
    elapsed_ += dt;
    for (Particle& p : particles_) {
        p.life -= dt;
        if (p.life <= 0.f) continue;
        const float distance = p.pos.length();
        // A particle exactly at the origin has no outward direction, so both radial and tangential
        // pulls are zero there.
        const Vec2 radial = distance > 0.f ? p.pos * (1.f / distance) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity is updated before position, so the new speed already counts in this step.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
        p.colour = {p.colour.r + p.deltaColour.r * dt, p.colour.g + p.deltaColour.g * dt,
                    p.colour.b + p.deltaColour.b * dt, p.colour.a + p.deltaColour.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0.f; });
    // active_ makes this ending run once, even if update() is called again.
    if (!emitting && particles_.empty() && active_) {
        active_ = false;
        unscheduleUpdate();
        if (autoRemove_ && getParent()) {
            const auto keepAlive = shared_from_this();  // removal may drop the last owner mid-call
            removeFromParent();
        }
    }
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& world, uint8_t opacity) {
    const Rect src{{0, 0}, texture_ ? texture_->size() : Size{}};
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // The particle's alpha is scaled by the node's opacity: 128 at opacity 128 gives 64.
        const Color4B colour{toByte(p.colour.r), toByte(p.colour.g), toByte(p.colour.b),
                             static_cast<uint8_t>(toByte(p.colour.a) * opacity / 255)};
        ctx.rect(texture_.get(), world, {{p.pos.x - half, p.pos.y - half}, {p.size, p.size}}, src, colour, blend_);
    }
}

}  // namespace platform
