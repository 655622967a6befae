// CheckBoxTest.cpp: the check box driven by real touches through the engine: toggling, touches
// that end elsewhere, swallowing, visibility, and setSelected reporting nothing.
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "platform/core/Events.h"
#include "platform/draw/CheckBox.h"
#include "platform/draw/Sprite.h"

namespace platform_draw_tests {
namespace {

using platform::CheckBox;
using platform::Vec2;

// Sends touches through the engine to a check box in a running scene and checks its selected
// state, the reports its callback makes and the pixels drawn. The fixture's callback appends to a
// list, so a test can tell one report from none or two. Touches are given in design points,
// flipped to window pixels, and a frame is stepped after the press and again after the release.
class CheckBoxTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // With the box centred on (100, 100), the white background spans 90 to 110 on both axes
        // and the red cross 95 to 105. The pixel at (100, 100) therefore shows the state: red when
        // selected, white when not.
        writeImage("box.png", solidImage(20, 20, kWhite));
        writeImage("cross.png", solidImage(10, 10, kRed));
        box = CheckBox::create("box.png", "cross.png");
        ASSERT_NE(box, nullptr);
        box->setPosition(100, 100);
        box->addEventListener([this](platform::Node* sender, CheckBox::EventType state) {
            reports.push_back({sender, state});
        });
        scene->addChild(box);
        step();
    }
    // Design point to window pixel: no design resolution, so only y flips.
    static Vec2 pixel(Vec2 design) { return {design.x, 200 - design.y}; }
    void touch(Vec2 from, Vec2 to) {
        platform::engine().touchDown(0, pixel(from));
        step();
        platform::engine().touchUp(0, pixel(to));
        step();
    }
    void tap(Vec2 at) { touch(at, at); }

    struct Report {
        platform::Node* sender;
        CheckBox::EventType state;
    };
    std::shared_ptr<CheckBox> box;
    std::vector<Report> reports;
};

TEST_F(CheckBoxTest, TakesTheBackgroundSizeAndStartsUnselected) {
    EXPECT_EQ(box->getContentSize(), Size(20, 20));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(box->backgroundImage(), "box.png");
    EXPECT_EQ(box->crossImage(), "cross.png");
    const Image image = draw();
    EXPECT_EQ(at(image, 100, 100), kWhite);  // no cross while unselected
}

TEST_F(CheckBoxTest, TapInsideTogglesAndReportsTheNewState) {
    tap({95, 105});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].sender, box.get());
    EXPECT_EQ(reports[0].state, CheckBox::EventType::SELECTED);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(at(draw(), 100, 100), kRed);
    // This point lies on the background but outside the cross, so the whole box takes touches, not
    // just its mark.
    tap({109, 91});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].state, CheckBox::EventType::UNSELECTED);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(at(draw(), 100, 100), kWhite);
}

TEST_F(CheckBoxTest, TouchesThatDoNotBothBeginAndEndOnItChangeNothing) {
    const struct {
        // The first two cases begin or end away from the box. The last two stay one unit outside
        // its left edge at 90 and its top edge at 110.
        Vec2 from, to;
    } cases[] = {{{100, 100}, {150, 150}}, {{150, 150}, {100, 100}}, {{89, 100}, {89, 100}}, {{100, 111}, {100, 111}}};
    for (const auto& c : cases) touch(c.from, c.to);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(box->isSelected());
}

TEST_F(CheckBoxTest, SwallowsTheTouchesItClaims) {
    int behind = 0;
    auto listener = platform::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](platform::Touch*, platform::EventTouch*) {
        ++behind;
        return true;
    };
    // The listener hangs on the scene, the box's parent, so it stands behind the box and hears
    // only what the box lets through.
    platform::engine().events().addEventListenerWithSceneGraphPriority(listener, scene.get());
    tap({100, 100});
    EXPECT_EQ(behind, 0);
    tap({150, 150});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CheckBoxTest, HiddenBoxOrHiddenParentIgnoresTaps) {
    box->setVisible(false);
    tap({100, 100});
    box->setVisible(true);
    auto parent = platform::Node::create();
    scene->addChild(parent);
    // The box itself is visible again by now, so only the hidden parent can stop the second tap.
    box->removeFromParent(false);
    parent->addChild(box);
    parent->setVisible(false);
    tap({100, 100});
    EXPECT_TRUE(reports.empty());
}

TEST_F(CheckBoxTest, SetSelectedReportsNothing) {
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(at(draw(), 100, 100), kRed);
    box->setSelected(false);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CheckBoxTest, BoxAddedAgainAfterCleanupListensOnce) {
    box->removeFromParent(true);
    tap({100, 100});
    EXPECT_TRUE(reports.empty());
    // The callback set in SetUp survives the cleanup: the box is added again without a new
    // addEventListener call, and the tap is still reported, once.
    scene->addChild(box);
    step();
    tap({100, 100});
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CheckBoxTest, CallbackMayRemoveTheBox) {
    // This takes the place of the fixture's callback, which would otherwise add a second report.
    // The lambda still uses its captured this after the removal, so the box has to keep the
    // callback alive until it returns.
    box->addEventListener([this](platform::Node* sender, CheckBox::EventType) {
        sender->removeFromParent();
        reports.push_back({sender, CheckBox::EventType::SELECTED});
    });
    // Kept for comparing addresses only; the box may be gone after the tap, so it must not be
    // dereferenced.
    platform::Node* const raw = box.get();
    box.reset();  // the scene holds the only reference now
    tap({100, 100});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].sender, raw);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace platform_draw_tests
