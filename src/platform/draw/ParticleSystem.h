// ParticleSystem.h: a gravity-mode emitter with the explosion preset; every setting can be
// overridden. It removes itself from its parent when finished, if asked to.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Node.h"

namespace platform {

// Declares an emitter whose member defaults are the explosion preset, so a new object is ready to
// run without any setter. Settings fall into two groups: most are sampled when a particle is born
// and leave those already flying alone, while gravity, texture and blend function are read on each
// step or draw and affect the live ones too. Per-particle state sits in one vector that update
// changes and draw reads.
class Texture;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    // The explosion preset: a short burst in all directions (angle 90, variance 360), no
    // position variance, no gravity.
    static std::shared_ptr<ParticleSystem> createExplosion();
    ParticleSystem();
    const char* kind() const override { return "ParticleSystem"; }

    // Looked at only in the step where the system finishes; setting it later has no effect.
    // Removal uses shared_from_this, so the system must be owned by a shared_ptr.
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // A negative count becomes 0. Lowering it below the live count discards the surplus at once.
    void setTotalParticles(int n);
    // Particles per second; the total still caps how many live at one time.
    void setEmissionRate(float r) { emissionRate_ = r; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    // Seconds of emission, not of the whole effect: particles already born live out their time
    // afterwards.
    void setDuration(float d) { duration_ = d; }
    void setEmitterMode(Mode m) { mode_ = m; }
    void setStartColor(Color4F c) { startColour_ = c; }
    void setStartColorVar(Color4F c) { startColourVar_ = c; }
    void setEndColor(Color4F c) { endColour_ = c; }
    void setEndColorVar(Color4F c) { endColourVar_ = c; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    // Applied on every step, so a change bends the paths of live particles as well.
    void setGravity(Vec2 g) { gravity_ = g; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    void setRadialAccelVar(float a) { radialAccelVar_ = a; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float s) { speedVar_ = s; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
    void setLife(float l) { life_ = l; }
    void setLifeVar(float l) { lifeVar_ = l; }
    // Half-extents of the birth area around the node's origin.
    void setPosVar(Vec2 v) { posVar_ = v; }

    int getTotalParticles() const { return total_; }
    float getEmissionRate() const { return emissionRate_; }
    BlendFunc getBlendFunc() const { return blend_; }
    float getDuration() const { return duration_; }
    Mode getEmitterMode() const { return mode_; }
    Color4F getStartColor() const { return startColour_; }
    Color4F getEndColor() const { return endColour_; }
    float getStartSize() const { return startSize_; }
    float getStartSizeVar() const { return startSizeVar_; }
    float getEndSize() const { return endSize_; }
    float getEndSizeVar() const { return endSizeVar_; }
    Vec2 getGravity() const { return gravity_; }
    float getSpeed() const { return speed_; }
    float getSpeedVar() const { return speedVar_; }
    float getLife() const { return life_; }
    float getLifeVar() const { return lifeVar_; }
    float getAngle() const { return angle_; }
    float getAngleVar() const { return angleVar_; }
    Vec2 getPosVar() const { return posVar_; }
    float getRadialAccel() const { return radialAccel_; }
    float getTangentialAccel() const { return tangentialAccel_; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    size_t getParticleCount() const { return particles_.size(); }
    // Turns false when emission is over and the last particle has died, not when emission stops.
    bool isActive() const { return active_; }
    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& ctx, const Affine& world, uint8_t opacity) override;

private:
    // The delta fields are changes per second, and life is the seconds left. dir is a velocity,
    // not a unit vector.
    struct Particle {
        Vec2 pos, dir;
        float radialAccel, tangentialAccel;
        Color4F colour, deltaColour;
        float size, deltaSize;
        float life;
    };
    // Appends one particle without checking the cap; update checks it before each call.
    void emit();
    std::vector<Particle> particles_;
    std::shared_ptr<Texture> texture_;
    bool autoRemove_ = false, active_ = true;
    // Matches the defaults below: 1000 a second for 0.1 s is about 100 particles. The constructor
    // reserves this many, which works because member defaults are set before its body runs.
    int total_ = 100;
    // emitCounter_ holds particles owed but not yet emitted, including the fraction of one.
    float emissionRate_ = 1000.f, emitCounter_ = 0.f, elapsed_ = 0.f;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    float duration_ = 0.1f;
    Mode mode_ = Mode::GRAVITY;
    // White throughout, with alpha falling from 1 to 0, so particles fade out over their life.
    Color4F startColour_{1, 1, 1, 1}, startColourVar_{0, 0, 0, 0}, endColour_{1, 1, 1, 0}, endColourVar_{0, 0, 0, 0};
    float startSize_ = 15, startSizeVar_ = 10, endSize_ = 15, endSizeVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0, speed_ = 70, speedVar_ = 40;
    // Draws of -1 and 1 give lives of 1 and 2 seconds.
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0, life_ = 1.5f, lifeVar_ = 0.5f;
    // In degrees, converted to radians at emission.
    float angle_ = 90, angleVar_ = 360;
    Vec2 posVar_;
};

}  // namespace platform
