// OverlayViewTest.cpp: what every overlay view shares: the panel, the close button and the claiming of touches.
#include <memory>

#include "ViewsTest.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Physics.h"
#include "platform/draw/CheckBox.h"
#include "support/ParamNames.h"

namespace {

using platform::Vec2;

// Runs the same checks on four overlay views, each opened from its HUD button by the fixture. They
// cover closing by touch, the exact edges of the close button, touches that must not reach the
// game underneath, and reopening. The panel's geometry is checked apart from these, on the help
// view alone, over a list of frame sizes.
struct ViewCase {
    const char* button;     // the HUD button that opens it
    const char* className;  // as the dump shows it
    int undoBudget;         // the undo view opens only with an empty budget
};

// The undo budget is set when the game starts, before the button is tapped, and is compared again
// after the stray touches.
const ViewCase kViews[] = {
    {"helpButton", "HelpView", 3},
    {"settingsButton", "SettingsView", 3},
    {"scoreButton", "ScoresView", 3},
    {"undoButton", "UndoView", 0},
};

// GoogleTest wants case names that are unique and made of letters, digits or underscores; the
// class names are both.
std::string caseName(const ::testing::TestParamInfo<ViewCase>& info) {
    return info.param.className;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase; failures then show the class name instead of raw bytes.
void PrintTo(const ViewCase& view, std::ostream* out) {
    *out << view.className;
}

class OverlayViewTest : public ViewsTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        startGame(GetParam().undoBudget);
        open();
    }
    // Kept apart from SetUp because tests call it again after closing the view. A failed ASSERT
    // here returns from open() only, not from the test that called it.
    void open() {
        tapNode(GetParam().button);
        ASSERT_NE(openView(), nullptr);
        ASSERT_EQ(openView()->className(), GetParam().className);
        frames(1);  // the view's buttons join the physics world
    }
    // Needs an open view: the button is reached through the panel and dereferenced unchecked.
    platform::Node& closeButton() const { return *panel()->getChildByName("CloseButton"); }
    // Half the image's unscaled size: the size at which it is drawn.
    platform::Size closeBox() const { return closeButton().getContentSize() * 0.5f; }
    Vec2 closeCentre() const { return closeButton().getWorldPosition(); }
};

TEST_P(OverlayViewTest, TouchOnCloseButtonClosesWhenItBeginsAndHandsTouchBackOnce) {
    // Taken while the view is open, since the button cannot be asked for its position once the
    // touch has closed it.
    const Vec2 centre = closeCentre();
    touchDown(centre);
    EXPECT_EQ(openView(), nullptr) << "closed before the touch ends";
    EXPECT_EQ(eventCount("enableTouch"), 1);
    EXPECT_EQ(enableValues, std::vector<bool>{true});
    EXPECT_TRUE(game().isTouchEnabled());

    touchUp(centre);
    // Still one event: releasing the touch must not hand touch back a second time.
    EXPECT_EQ(eventCount("enableTouch"), 1);
    EXPECT_EQ(eventCount("updateUndo"), 0);
    EXPECT_TRUE(hostMessages("showAdReward").empty());
}

// A point just inside or just outside the close button's box, as fractions of its half extent.
struct BoxPoint {
    float dx, dy;
    bool closes;
};

// Shares the fixture under a suite name of its own. Tests written for OverlayViewTest are not
// repeated for it, and it needs its own instantiation below.
class CloseBoxTest : public OverlayViewTest {};

TEST_P(CloseBoxTest, CloseButtonReactsOnlyInsideItsBox) {
    // Points lie 10% inside or outside the edge. The corner at 0.9, 0.9 also rules out a round hit
    // area, because 0.81 + 0.81 is more than 1.
    const BoxPoint points[] = {
        {0.9f, 0.f, true},  {-0.9f, 0.f, true},  {0.f, 0.9f, true},  {0.f, -0.9f, true},  {0.9f, 0.9f, true},
        {1.1f, 0.f, false}, {-1.1f, 0.f, false}, {0.f, 1.1f, false}, {0.f, -1.1f, false}, {1.1f, 1.1f, false},
    };
    for (const BoxPoint& point : points) {
        SCOPED_TRACE(testing::Message() << "offset " << point.dx << ", " << point.dy);
        // A point that closed the view makes the next one reopen it; after a miss the same view is
        // used again.
        if (!openView()) open();
        // closeBox is the drawn size, so it is halved once more for the distance from centre to
        // edge. An image 100 wide is drawn 50 wide and reaches 25 to each side: 0.9 lands at 22.5,
        // 1.1 at 27.5.
        const platform::Size half = closeBox() * 0.5f;
        tap(closeCentre() + Vec2{point.dx * half.width, point.dy * half.height});
        EXPECT_EQ(openView() == nullptr, point.closes);
    }
}

// Scene points of board dots and HUD buttons that lie under the open view and on none of its controls.
std::vector<Vec2> coveredTargets(const std::vector<platform::Node*>& hud, const board::GameScene& board,
                                 const platform::Node& panel) {
    std::vector<Vec2> points;
    for (const platform::Node* node : hud) points.push_back(node->getWorldPosition());
    // Steps of 3 take columns and rows 0, 3, 6 and 9, which gives 16 dots.
    for (int column = 0; column < 10; column += 3) {
        for (int row = 0; row < 10; row += 3) points.push_back(board.cellCentreWorld(column, row));
    }
    // Drops points on the panel's own controls, where a tap is meant to do something. A child
    // counts as a control if it has a physics body or is a check box.
    std::erase_if(points, [&panel](Vec2 p) {
        for (const platform::Node* child : panel.sortedChildren()) {
            const bool control = child->getPhysicsBody() || dynamic_cast<const platform::CheckBox*>(child);
            // A child's bounding box is in its parent's space, so the scene point is converted to
            // the panel's space first.
            const Vec2 local = panel.convertToNodeSpace(p);
            if (control && child->getBoundingBox().contains(local)) return true;
        }
        return false;
    });
    return points;
}

TEST_P(OverlayViewTest, TouchesElsewhereChangeNothing) {
    std::vector<platform::Node*> hud;
    for (const char* name : {"newButton", "undoButton", "helpButton", "settingsButton", "scoreButton"}) {
        hud.push_back(find(name));
    }
    const std::vector<Vec2> targets = coveredTargets(hud, *game().getBoard(), *panel());
    // Five buttons and 16 dots make 21 candidates. Requiring ten after the filter keeps the test
    // from passing with hardly anything tapped.
    ASSERT_GE(targets.size(), 10u);

    const auto* settings = persistence::Settings::getInstance();
    const unsigned storeWrites = platform::engine().store().writeCount();
    // Board and view are remembered by address, so replacing either one shows up as a change too.
    const board::GameScene* board = game().getBoard();
    const views::ViewAbstract* view = openView();
    for (const Vec2 target : targets) tap(target);

    EXPECT_EQ(openView(), view);
    EXPECT_EQ(game().getBoard(), board);
    EXPECT_TRUE(game().getBoard()->getHistory().empty());
    EXPECT_EQ(game().getScore(), 0);
    EXPECT_EQ(platform::engine().store().writeCount(), storeWrites);
    EXPECT_EQ(settings->getUndo(), GetParam().undoBudget);
    EXPECT_EQ(eventCount("enableTouch"), 0);
    EXPECT_EQ(eventCount("updateUndo"), 0);
    EXPECT_TRUE(hostMessages("showAdReward").empty());
    EXPECT_TRUE(hostMessages("showAdDefaultZone").empty());
}

// Frames of every screen bucket, portrait and landscape.
class PanelGeometryTest : public ViewsTest, public ::testing::WithParamInterface<platform::Size> {
protected:
    // Leaves out ViewsTest::SetUp on purpose: each test starts the engine itself, with the frame
    // of its case.
    void SetUp() override {}
};

TEST_P(PanelGeometryTest, PanelIsASquareOfTheVisibleWidthCentredInTheVisibleArea) {
    startEngine(GetParam());
    startGame();
    tapNode("helpButton");
    ASSERT_NE(openView(), nullptr);
    const platform::Size visible = platform::engine().getVisibleSize();
    // The visible area need not begin at 0, so the edges below are compared with this origin
    // added.
    const Vec2 origin = platform::engine().getVisibleOrigin();
    EXPECT_EQ(openView()->getContentSize(), platform::engine().getWinSize()) << "the view covers the screen";
    const platform::Node& grid = *panel();
    EXPECT_EQ(grid.getContentSize(), (platform::Size{visible.width, visible.width}));
    const Vec2 low = grid.convertToWorldSpace({0, 0});
    const Vec2 high = grid.convertToWorldSpace({visible.width, visible.width});
    EXPECT_FLOAT_EQ(low.x, origin.x);
    EXPECT_FLOAT_EQ(high.x, origin.x + visible.width);
    // Equal bands of the view's own background above and below.
    EXPECT_NEAR(low.y - origin.y, origin.y + visible.height - high.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, PanelGeometryTest,
                         ::testing::Values(platform::Size{540, 960}, platform::Size{640, 960},
                                           platform::Size{640, 1136}, platform::Size{768, 1024},
                                           platform::Size{320, 480}, platform::Size{1536, 2048}),
                         [](const auto& info) { return testsupport::frameName(info.param.width, info.param.height); });

TEST_P(OverlayViewTest, ReopeningBuildsAFreshPage) {
    // A weak pointer does not keep the view alive, so it can tell whether the view was really
    // destroyed; a shared one would itself prevent that.
    const std::weak_ptr<platform::Node> first = openView()->weak_from_this();
    const std::vector<std::string> texts = panelTexts();
    const size_t items = panel()->getChildrenCount();
    tap(closeCentre());
    frames(1);
    EXPECT_TRUE(first.expired()) << "nothing of a closed view survives";

    open();
    // Equal texts and an equal child count show that the second page neither lost items nor gained
    // duplicates.
    EXPECT_EQ(panelTexts(), texts);
    EXPECT_EQ(panel()->getChildrenCount(), items);
    EXPECT_NE(panel()->getChildByName("CloseButton"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Views, OverlayViewTest, ::testing::ValuesIn(kViews), caseName);
// Separate from the line above because GoogleTest instantiates each parameterised suite by name.
INSTANTIATE_TEST_SUITE_P(Views, CloseBoxTest, ::testing::ValuesIn(kViews), caseName);

}  // namespace
