// SkinsTest.cpp: items, path segments and markers of the three skins on the real engine.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "SkinTestEngine.h"
#include "platform/core/Physics.h"
#include "platform/draw/Sprite.h"
#include "skins/Colours.h"
#include "skins/Skin.h"

using platform::Vec2;

namespace {

// Runs the same checks on three skins through their common interface. A skin makes an item from a
// board dot, a path segment from an item and the next dot, and an animated marker from an item, so
// later tests build on what generateItem returns. The engine fixture supplies the scene and steps
// the frames that drive the marker's animation. Positions are in points, derived from this cell
// size.
constexpr float kCell = 54.f;

struct Skin {
    const char* name;
    skins::SkinInterface* (*instance)();
    const char* image;
    // The resting scale of the item; for the skins that pulse, it is also the smallest scale of
    // the marker.
    float scale;
    bool turns;  // Stars turn; the others pulse
};

// Each getInstance returns its own class, so a lambda without captures converts the result and
// lets all three fit one function pointer type.
const Skin kSkins[] = {
    {"Spots", []() -> skins::SkinInterface* { return skins::Spots::getInstance(); }, "coloredot2@3x.png", 0.33f, false},
    {"Stars", []() -> skins::SkinInterface* { return skins::Stars::getInstance(); }, "starshape@3x.png", 0.4f, true},
    {"Diamonds", []() -> skins::SkinInterface* { return skins::Diamonds::getInstance(); }, "octoshape@3x.png", 0.33f,
     false},
};

std::string skinName(const ::testing::TestParamInfo<Skin>& info) {
    return info.param.name;
}

std::shared_ptr<platform::Node> dotAt(int column, int row) {
    auto dot = platform::Node::create();
    // The centre of the cell: column 3, row 6 gives 3 * 54 + 27 = 189 and 6 * 54 + 27 = 351.
    dot->setPosition(column * kCell + kCell / 2, row * kCell + kCell / 2);
    return dot;
}

platform::Size half(platform::Size s) {
    return {s.width / 2, s.height / 2};
}

TEST(SkinAngles, PointToDegreesTurnsPlusXOntoTheVectorClockwise) {
    // Rotation is clockwise while y points up, so the angle is the negated mathematical one:
    // straight up is -90. Pointing left has to give -180, not 180.
    const std::tuple<Vec2, float> cases[] = {
        {{1, 0}, 0.f}, {{0, 1}, -90.f}, {{-1, 0}, -180.f}, {{0, -1}, 90.f}, {{1, 1}, -45.f},
    };
    for (const auto& [v, degrees] : cases) {
        EXPECT_FLOAT_EQ(skins::Spots::getInstance()->pointToDegrees(v), degrees) << v.x << ", " << v.y;
    }
}

class SkinTest : public SkinTestEngine, public ::testing::WithParamInterface<Skin> {
protected:
    skins::SkinInterface& skin() const { return *GetParam().instance(); }
};

TEST_P(SkinTest, IsOneInstanceWithItsOwnCopyOfTheCarrousel) {
    EXPECT_EQ(GetParam().instance(), GetParam().instance());
    EXPECT_EQ(skin().getColours(), skins::Colours::getCarrousel());
}

TEST_P(SkinTest, ItemsAreTintedFromTheCarrouselAndCarryHalfSizeHitAreas) {
    const auto carrousel = skins::Colours::getCarrousel();
    std::set<std::tuple<int, int, int>> seen;
    const auto dot = dotAt(3, 6);
    // The colour varies from item to item, so many are made: with an even pick among 26 colours,
    // 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
        const auto item = skin().generateItem(dot.get());
        const platform::Color3B c = item->getColor();
        ASSERT_NE(std::find(carrousel.begin(), carrousel.end(), c), carrousel.end());
        seen.insert({c.r, c.g, c.b});
        // Past this point only the first item is examined; the later ones just add their colour to
        // the set.
        if (i > 0) continue;
        EXPECT_EQ(item->getImageName(), GetParam().image);
        // With a width of zero, the half-size comparison below would prove little.
        ASSERT_GT(item->getContentSize().width, 0.f);
        EXPECT_EQ(item->getName(), "bigDot");
        EXPECT_EQ(item->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(item->getScaleX(), GetParam().scale);
        EXPECT_FLOAT_EQ(item->getScaleY(), GetParam().scale);
        EXPECT_EQ(item->getPosition(), dot->getPosition());
        // The item comes back without a parent, so adding it to a scene is left to the caller.
        EXPECT_EQ(item->getParent(), nullptr);
        ASSERT_NE(item->getPhysicsBody(), nullptr);
        EXPECT_EQ(item->getPhysicsBody()->getBoxSize(), half(item->getContentSize()));
        EXPECT_EQ(item->getPhysicsBody()->getCategoryBitmask(), 2u);
    }
    EXPECT_EQ(seen.size(), carrousel.size());
}

TEST_P(SkinTest, PathSegmentsRunFromCentreToCentreInTheColourOfTheirStart) {
    struct Case {
        int fromColumn, fromRow, toColumn, toRow;
        float rotation, cells;
    };
    // The diagonal case goes two cells across and two up, so its length is 2 * sqrt(2), about 2.83
    // cells or 152.7 points. The second case reverses the first and must turn by -180 at the same
    // length.
    const Case cases[] = {
        {2, 3, 5, 3, 0.f, 3.f},
        {5, 3, 2, 3, -180.f, 3.f},
        {4, 4, 6, 6, -45.f, 2.f * std::sqrt(2.f)},
        {4, 7, 4, 4, 90.f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fromColumn << "," << c.fromRow << " to " << c.toColumn << "," << c.toRow);
        // The dot is a temporary that is gone after this statement, so the item must not depend on
        // it later.
        const auto from = skin().generateItem(dotAt(c.fromColumn, c.fromRow).get());
        const auto to = dotAt(c.toColumn, c.toRow);
        const auto path = skin().generatePath(from.get(), to.get());
        ASSERT_GT(path->getContentSize().width, 0.f);
        EXPECT_EQ(path->getImageName(), "line@2x.png");
        EXPECT_FLOAT_EQ(path->getRotation(), c.rotation);
        // The image is stretched along x to the distance between the centres: three cells make 3 *
        // 54 = 162 points.
        EXPECT_NEAR(path->getScaleX() * path->getContentSize().width, c.cells * kCell, 1e-3f);
        EXPECT_FLOAT_EQ(path->getScaleY(), 0.5f);
        // Anchored at the middle of its left edge, the segment turns about the centre of its
        // start.
        EXPECT_EQ(path->getAnchorPoint(), (Vec2{0.f, 0.5f}));
        EXPECT_EQ(path->getPosition(), from->getPosition());
        // Order 0 puts segments below the items at 10 and the marker at 20.
        EXPECT_EQ(path->getLocalZOrder(), 0);
        EXPECT_EQ(path->getColor(), from->getColor());
        EXPECT_EQ(path->getPhysicsBody(), nullptr);
        // The far end of the drawn segment lies on the centre of `to`.
        scene->addChild(path);
        const Vec2 end = path->convertToWorldSpace({path->getContentSize().width, path->getContentSize().height / 2});
        EXPECT_NEAR(end.x, to->getPosition().x, 1e-2f);
        EXPECT_NEAR(end.y, to->getPosition().y, 1e-2f);
    }
}

TEST_P(SkinTest, MarkerAnimatesForeverWhileItsHitAreaKeepsItsSize) {
    const auto item = skin().generateItem(dotAt(5, 5).get());
    const auto radar = skin().generateRadar(item.get());
    EXPECT_EQ(radar->getImageName(), GetParam().image);
    ASSERT_GT(radar->getContentSize().width, 0.f);
    EXPECT_EQ(radar->getName(), "radar");
    EXPECT_EQ(radar->getLocalZOrder(), 20);
    EXPECT_EQ(radar->getColor(), item->getColor());
    EXPECT_EQ(radar->getPosition(), item->getPosition());
    ASSERT_NE(radar->getPhysicsBody(), nullptr);
    EXPECT_EQ(radar->getPhysicsBody()->getCategoryBitmask(), 3u);
    const platform::Size box = half(radar->getContentSize());
    EXPECT_EQ(radar->getPhysicsBody()->getBoxSize(), box);
    EXPECT_EQ(box, item->getPhysicsBody()->getBoxSize());
    scene->addChild(radar);

    // The board hands the hit area to a still node of its own.
    const auto still = platform::Sprite::create("dummy.png");
    still->setPosition(radar->getPosition());
    // The world box is expected at the body's full size despite this scale, so scaling the node
    // must not shrink the hit area.
    still->setScale(0.5f);
    // The body moves from the marker to the still node, which from then on carries the hit area
    // while the marker animates.
    still->setPhysicsBody(radar->removePhysicsBody());
    scene->addChild(still);
    const platform::Rect stillBox = still->getPhysicsBody()->worldBox();
    EXPECT_EQ(stillBox.size, box);

    float smallest = radar->getScaleX(), largest = radar->getScaleX();
    // 600 frames at 60 a second are ten seconds. A failed assertion in the loop ends the test at
    // the first bad frame.
    for (int frame = 1; frame <= 600; ++frame) {
        frames(1);
        const float seconds = frame / 60.f;
        if (GetParam().turns) {
            ASSERT_FLOAT_EQ(radar->getScaleX(), GetParam().scale);
            ASSERT_FLOAT_EQ(radar->getScaleY(), GetParam().scale);
            // At 35 degrees a second the last frame expects 350, so the angle never passes a full
            // turn.
            ASSERT_NEAR(radar->getRotation(), 35.f * seconds, 1e-2f) << "frame " << frame;
        } else {
            ASSERT_EQ(radar->getRotation(), 0.f);
            ASSERT_EQ(radar->getScaleX(), radar->getScaleY());
            // The pulse is judged by its extremes over the whole run, which have to come out as
            // 0.33 and 0.4.
            smallest = std::min(smallest, radar->getScaleX());
            largest = std::max(largest, radar->getScaleX());
        }
        ASSERT_EQ(still->getPhysicsBody()->worldBox().size, stillBox.size);
        ASSERT_EQ(still->getPhysicsBody()->worldBox().origin, stillBox.origin);
    }
    if (!GetParam().turns) {
        EXPECT_FLOAT_EQ(smallest, 0.33f);
        EXPECT_FLOAT_EQ(largest, 0.4f);
    }
    // The action is still running after ten seconds, as one that repeats without end must be.
    EXPECT_EQ(radar->getNumberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllSkins, SkinTest, ::testing::ValuesIn(kSkins), skinName);

}  // namespace
