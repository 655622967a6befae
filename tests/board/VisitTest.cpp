// VisitTest.cpp: what a visit puts on the grid besides the item: the burst and the marker.
#include <memory>

#include "BoardTest.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"

namespace {

using VisitTest = BoardTest;

// Returns the grid's particle system, or null if there is none. A second one is reported with
// EXPECT and not ASSERT, since fatal assertions need a function that returns void; the last one
// found is then returned.
platform::ParticleSystem* onlyBurst(const platform::Node& grid) {
    platform::ParticleSystem* found = nullptr;
    for (const auto& child : grid.getChildren()) {
        if (auto* burst = dynamic_cast<platform::ParticleSystem*>(child.get())) {
            EXPECT_EQ(found, nullptr);
            found = burst;
        }
    }
    return found;
}

TEST_F(VisitTest, LogsTheSpawnedItem) {
    platform::LogCapture capture;
    ASSERT_TRUE(tap({4, 4}));
    // Matches the text with its six decimals, and the count of one also catches a visit that logs
    // its item twice.
    EXPECT_EQ(capture.count("spawned a dot !! x: 162.000000, y: 162.000000"), 1u);
}

TEST_F(VisitTest, BurstsInTheItemsColourAndIsGoneWhenItsLastParticleDies) {
    ASSERT_TRUE(tap({2, 3}));
    const platform::Node* item = board->getCurrentDot();
    platform::ParticleSystem* burst = onlyBurst(*board->getGrid());
    ASSERT_NE(burst, nullptr);
    const platform::Color3B tint = item->getColor();
    // Colour bytes from 0 to 255 become floats from 0 to 1, so 51 gives 0.2. The start and end
    // colours are both compared with this value, so the burst does not change colour or fade as it
    // ages.
    const platform::Color4F colour{tint.r / 255.f, tint.g / 255.f, tint.b / 255.f, 1.f};

    EXPECT_EQ(burst->getPosition(), item->getPosition());
    EXPECT_EQ(burst->getLocalZOrder(), 20);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 10);
    // At 1000 particles a second the ten are out after about 0.01 s, well inside the 0.1 s
    // duration.
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 1000.f);
    EXPECT_EQ(burst->getBlendFunc(), platform::BlendFunc::alphaPremultiplied());
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.1f);
    EXPECT_EQ(burst->getEmitterMode(), platform::ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(burst->getStartColor(), colour);
    EXPECT_EQ(burst->getEndColor(), colour);
    // Each value goes with its variance: start sizes run from 10 to 20, end sizes from 5 to 15 and
    // speeds from 50 to 100. An angle variance of 360 sends particles in every direction.
    EXPECT_FLOAT_EQ(burst->getStartSize(), 15.f);
    EXPECT_FLOAT_EQ(burst->getStartSizeVar(), 5.f);
    EXPECT_FLOAT_EQ(burst->getEndSize(), 10.f);
    EXPECT_FLOAT_EQ(burst->getEndSizeVar(), 5.f);
    EXPECT_EQ(burst->getGravity(), platform::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(burst->getRadialAccel(), 0.f);
    EXPECT_FLOAT_EQ(burst->getSpeed(), 75.f);
    EXPECT_FLOAT_EQ(burst->getSpeedVar(), 25.f);
    EXPECT_FLOAT_EQ(burst->getTangentialAccel(), 0.f);
    EXPECT_FLOAT_EQ(burst->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(burst->getLifeVar(), 1.f);
    EXPECT_FLOAT_EQ(burst->getAngle(), 90.f);
    EXPECT_FLOAT_EQ(burst->getAngleVar(), 360.f);
    EXPECT_EQ(burst->getPosVar(), platform::Vec2(0.f, 0.f));
    // Without a body the burst cannot be found by the physics hit test, although it lies over the
    // cell.
    EXPECT_EQ(burst->getPhysicsBody(), nullptr);

    // The raw burst pointer dangles once the node removes itself, so the loop watches a weak
    // pointer instead.
    const std::weak_ptr<platform::Node> watched = burst->shared_from_this();
    // Particles live at most 0.5 + 1.0 s and all leave within the 0.1 s of emission.
    int frame = 0;
    // 120 frames are 2 s, or 60 a second. The longest case, 0.1 s of emission plus 1.5 s of life,
    // takes about 96 frames, which leaves some margin.
    for (; frame < 120 && !watched.expired(); ++frame) frames(1);
    EXPECT_TRUE(watched.expired()) << "still on the grid after 2 s";
    EXPECT_GT(frame, 1);
    EXPECT_EQ(onlyBurst(*board->getGrid()), nullptr);
}

class Marker : public BoardTestWithParam<SkinCase> {};

TEST_P(Marker, HitNodeStaysStillWhileTheMarkerAnimates) {
    useSkin(GetParam().choice);
    ASSERT_TRUE(tap({5, 5}));
    platform::Node* marker = nullptr;
    platform::Node* hit = nullptr;
    // Both nodes are called "radar", so the physics body tells them apart. The conditional picks
    // which of the two pointers is assigned.
    for (platform::Node* radar : gridChildren("radar")) (radar->getPhysicsBody() ? hit : marker) = radar;
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(static_cast<platform::Sprite*>(hit)->getImageName(), "dummy.png");
    EXPECT_EQ(hit->getLocalZOrder(), 19);
    EXPECT_EQ(marker->getLocalZOrder(), 20);
    EXPECT_EQ(hit->getPhysicsBody()->getBoxSize(), marker->getContentSize() * 0.5f);
    EXPECT_EQ(hit->getPhysicsBody()->getCategoryBitmask(), 3u);
    // Taken before any frame runs, as the reference for the loop: the area that takes taps must
    // not grow or shrink with the marker's animation.
    const platform::Rect box = hit->getPhysicsBody()->worldBox();
    const float markerScale = marker->getScaleX(), markerRotation = marker->getRotation();

    bool markerMoved = false;
    for (int frame = 0; frame < 90; ++frame) {
        frames(1);
        EXPECT_FLOAT_EQ(hit->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(hit->getScaleY(), 0.5f);
        EXPECT_EQ(hit->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(hit->getPhysicsBody()->worldBox().size, box.size);
        // Once true it stays true, because the animation may pass through its starting scale and
        // rotation again, even on the last frame.
        markerMoved = markerMoved || marker->getScaleX() != markerScale || marker->getRotation() != markerRotation;
    }
    EXPECT_TRUE(markerMoved);
    EXPECT_EQ(marker->getPhysicsBody(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Skins, Marker, ::testing::ValuesIn(fixedSkins()), skinCaseName);

}  // namespace
