// ParticleSystemTest.cpp: the explosion emitter on the real engine: emission count and rate,
// lifetime, self-removal, drawing in its own node space, and repeatable runs for one seed.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/TextureCache.h"

namespace platform_draw_tests {
namespace {

using platform::ParticleSystem;

// Steps a real explosion emitter through fixed 1/60 s frames and compares its particle count,
// state and pixels with worked-out values. The tests build on stillBurst, which removes motion and
// random spread, then change the one setting under test, call step() to pass time and draw() to
// see the result. ParticleSeedTest, derived from it, goes the other way: it turns the variances up
// and compares whole frames made from the same seed and from different seeds.
class ParticleSystemTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // White texels leave the particle's own colour unchanged, so a pure red pixel shows that
        // the start and end colours were applied.
        writeImage("dot.png", solidImage(4, 4, kWhite));
    }
    // A burst of `total` particles that stay where they are born, red, 10 units wide.
    std::shared_ptr<ParticleSystem> stillBurst(int total, float life, platform::Node* parent = nullptr) {
        auto p = ParticleSystem::createExplosion();
        p->setTexture(platform::engine().textures().addImage("dot.png"));
        p->setTotalParticles(total);
        p->setLife(life);
        p->setLifeVar(0);
        // Without speed the preset's full spread of angles has no effect, and the particles stay
        // stacked on the emitter.
        p->setSpeed(0);
        p->setSpeedVar(0);
        p->setStartSize(10);
        p->setStartSizeVar(0);
        p->setEndSize(10);
        p->setEndSizeVar(0);
        p->setStartColor({1, 0, 0, 1});
        p->setEndColor({1, 0, 0, 1});
        // With size 10 the quads cover 95 to 105 on both axes; the pixel checks below count on
        // that.
        p->setPosition(100, 100);
        (parent ? parent : scene.get())->addChild(p);
        return p;
    }
};

TEST_F(ParticleSystemTest, ExplosionPresetIsAShortBurstInAllDirections) {
    const auto p = ParticleSystem::createExplosion();
    EXPECT_EQ(p->getAngle(), 90.f);
    EXPECT_EQ(p->getAngleVar(), 360.f);
    EXPECT_EQ(p->getPosVar(), platform::Vec2(0, 0));
    EXPECT_EQ(p->getGravity(), platform::Vec2(0, 0));
    EXPECT_FLOAT_EQ(p->getDuration(), 0.1f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), p->getTotalParticles() / p->getDuration());
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_TRUE(p->isActive());
}

TEST_F(ParticleSystemTest, EmitsAtTheAccumulatedRateUpToTheTotal) {
    const auto p = stillBurst(100, 1.f);
    p->setEmissionRate(1000);
    step();
    EXPECT_EQ(p->getParticleCount(), 16u);  // 1000 / 60 = 16.7 a frame
    step();
    // The fraction is carried over: 16.67 + 16.67 = 33.3 gives 33, where dropping it in each frame
    // would give 32.
    EXPECT_EQ(p->getParticleCount(), 33u);
    // Twelve frames would be 200 births at this rate, and with a life of 1 s none has died yet, so
    // the count stands at the total.
    step(10);
    EXPECT_EQ(p->getParticleCount(), 100u);
}

TEST_F(ParticleSystemTest, BurstEmitsItsCountThenDiesAfterItsLifeAndRemovesItself) {
    std::weak_ptr<ParticleSystem> weak;
    {
        // The inner block drops the test's own pointer at its end. If it were kept, the weak
        // pointer could not expire when the scene lets the emitter go.
        const auto p = stillBurst(10, 0.5f);
        p->setAutoRemoveOnFinish(true);
        weak = p;
    }
    step();
    ASSERT_FALSE(weak.expired());
    // Ten births in one frame need a rate of at least 600 a second. Ten spread over the 0.1 s
    // duration would be 100 a second, so lowering the total must leave the preset's rate alone.
    EXPECT_EQ(weak.lock()->getParticleCount(), 10u);
    step(24);  // 0.42 s
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->getParticleCount(), 10u);
    // The 0.1 s of emission is long over by now, so an emitter counts as active while its
    // particles still live.
    EXPECT_TRUE(weak.lock()->isActive());
    step(8);  // 0.55 s: past the life of every particle
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveItStaysInactiveInItsParent) {
    const auto p = stillBurst(10, 0.2f);
    step(20);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), scene.get());
}

TEST_F(ParticleSystemTest, VariedLivesEndWithinTheLongest) {
    const auto p = stillBurst(30, 0.5f);
    // Lives now range from 0.25 to 0.75 s, which the two step counts below stay under and go past.
    p->setLifeVar(0.25f);
    p->setAutoRemoveOnFinish(true);
    step(14);  // 0.23 s: shorter than the shortest life
    EXPECT_EQ(p->getParticleCount(), 30u);
    step(33);  // 0.78 s: past the longest life of the last-born
    EXPECT_EQ(p->getParticleCount(), 0u);
    // The test still holds the emitter here, so removal shows as a missing parent and not as an
    // expired pointer.
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ParticlesAreTintedQuadsInTheEmittersSpace) {
    auto holder = platform::Node::create();
    scene->addChild(holder);
    stillBurst(5, 1.f, holder.get());
    step();
    Image image = draw();
    EXPECT_EQ(at(image, 100, 100), kRed);
    EXPECT_EQ(at(image, 96, 104), kRed);
    // One unit outside the quad's edges at 95 and 105, so a wrong size or a shifted centre shows
    // up.
    EXPECT_EQ(at(image, 94, 100), kBlack);
    EXPECT_EQ(at(image, 106, 100), kBlack);
    // Born particles follow the emitter's parent.
    holder->setPosition(50, 0);
    image = draw();
    EXPECT_EQ(at(image, 150, 100), kRed);
    EXPECT_EQ(at(image, 100, 100), kBlack);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesAlong) {
    const auto p = stillBurst(5, 1.f);
    p->setGravity({0, -600});
    step(30);
    // Stepwise: 600 / 3600 * 30 * 31 / 2 = 77.5 units down.
    const Image image = draw();
    // 100 - 77.5 puts the centre at 22.5, covering 17.5 to 27.5. Moving before adding the pull
    // would give 72.5 units and a lower edge at 22.5, just missing this point.
    EXPECT_EQ(at(image, 100, 22), kRed);
    EXPECT_EQ(at(image, 100, 100), kBlack);
}

// Two bursts with every variance in play, a few frames in.
class ParticleSeedTest : public ParticleSystemTest {
protected:
    Image runBursts(uint32_t seed) {
        // Each run starts over with its seed before an emitter is made, so the second run with 42
        // can repeat the first instead of carrying on from it.
        start(seed);
        for (const float x : {60.f, 140.f}) {
            auto p = ParticleSystem::createExplosion();
            p->setTexture(platform::engine().textures().addImage("dot.png"));
            p->setTotalParticles(40);
            p->setLife(0.5f);
            // 0.5 s give or take 1 s reaches from -0.5 to 1.5 s, so lives that come out negative
            // are part of the run too.
            p->setLifeVar(1.0f);
            p->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
            p->setPosVar({5, 5});
            p->setRadialAccel(-20);
            p->setRadialAccelVar(10);
            p->setTangentialAccelVar(30);
            p->setPosition(x, 100);
            scene->addChild(p);
        }
        step(12);
        return draw();
    }
};

TEST_F(ParticleSeedTest, OneSeedGivesTheSameFrameAndAnotherSeedAnother) {
    const Image first = runBursts(42);
    const Image again = runBursts(42);
    const Image other = runBursts(43);
    EXPECT_TRUE(first.rgba == again.rgba);
    // Guards the check above: two blank frames, or bursts that ignore the seed, would also be
    // equal.
    EXPECT_FALSE(first.rgba == other.rgba);
    // The screenshot files match byte for byte too.
    const std::string a = root_ + "/a.png", b = root_ + "/b.png";
    ASSERT_TRUE(platform::engine().backend().savePNG(a, first));
    ASSERT_TRUE(platform::engine().backend().savePNG(b, again));
    std::string bytesA, bytesB;
    ASSERT_TRUE(platform::FileUtils::readFile(a, bytesA));
    ASSERT_TRUE(platform::FileUtils::readFile(b, bytesB));
    EXPECT_EQ(bytesA, bytesB);
}

}  // namespace
}  // namespace platform_draw_tests
