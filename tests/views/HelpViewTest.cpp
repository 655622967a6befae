// HelpViewTest.cpp: the help page as the player sees it, and the paused game behind it.
#include "ViewsTest.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "views/HelpView.h"

namespace {

using platform::TextHAlignment;

// Opens the help page over a running game through its HUD button and compares the texts, picture
// and close button with fixed values. Positions are expected as fractions of the panel's size, so
// they hold for whatever size the panel has. The last test closes the page again to see the game's
// clock and touch come back.
struct LabelLine {
    std::string text;
    float scale;
    float y;  // fraction of the panel height; every line is centred horizontally
    TextHAlignment align;
};

class HelpViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        startGame();
        tapNode("helpButton");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use panel()
        // without checking for an open view.
        ASSERT_NE(dynamic_cast<views::HelpView*>(openView()), nullptr);
    }
};

TEST_F(HelpViewTest, ShowsTheTitleAndBothRulesTextsByteForByte) {
    // The wording, the control byte 3 and the spaces around the line breaks are compared exactly,
    // so tidying a text here makes the test fail unless the view changes with it.
    const std::vector<LabelLine> expected = {
        {"HOW TO PLAY", 1.f, 0.95f, TextHAlignment::LEFT},
        {std::string("THE PURPOSE OF THE GAME IS ") + char(3) + "TO FILL UP THE GRID \n BASED ON 2 SIMPLES MOVES:",
         0.4f, 0.8f, TextHAlignment::CENTER},
        {std::string("HORIZONTAL AND VERTICAL: SKIP 2 DOTS \n") + char(3) + " DIAGONAL : SKIP 1 DOT", 0.4f, 0.7f,
         TextHAlignment::CENTER},
    };
    const std::vector<platform::Label*> labels = panelLabels();
    // Has to be fatal: the loop indexes labels by the positions of expected.
    ASSERT_EQ(labels.size(), expected.size());
    const platform::Size size = panel()->getContentSize();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        const platform::Label& label = *labels[i];
        EXPECT_EQ(label.getString(), expected[i].text);
        EXPECT_EQ(label.getFontName(), "News-Gothic-MT-original-export.fnt");
        EXPECT_EQ(label.getAlignment(), expected[i].align);
        EXPECT_FLOAT_EQ(label.getScale(), expected[i].scale);
        EXPECT_EQ(label.getColor(), platform::Color3B::black());
        EXPECT_EQ(label.getAnchorPoint(), (platform::Vec2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(label.getPosition().x, size.width / 2);
        // On a panel 640 high, 0.8 puts the line at 512.
        EXPECT_FLOAT_EQ(label.getPosition().y, expected[i].y * size.height);
    }
}

TEST_F(HelpViewTest, ShowsThePictureAndTheCloseButton) {
    const platform::Size size = panel()->getContentSize();
    const platform::Sprite* picture = nullptr;
    // The picture is looked up by its image; the close button below is looked up by its node name.
    for (platform::Node* child : panel()->sortedChildren()) {
        const auto* sprite = dynamic_cast<const platform::Sprite*>(child);
        if (sprite && sprite->getImageName() == "help-screen.png") picture = sprite;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.75f);
    EXPECT_EQ(picture->getPosition(), (platform::Vec2{size.width / 2, 0.4f * size.height}));
    EXPECT_GT(picture->getContentSize().width, 0.f) << "the picture is drawn";

    const auto* close = dynamic_cast<const platform::Sprite*>(panel()->getChildByName("CloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getImageName(), "back.png");
    // The height is a fixed 30 in panel units, while x follows the panel's width.
    EXPECT_EQ(close->getPosition(), (platform::Vec2{size.width / 2, 30}));
    EXPECT_FLOAT_EQ(close->getScale(), 0.5f);
    EXPECT_EQ(close->getLocalZOrder(), 210);
}

TEST_F(HelpViewTest, GameStaysPausedUntilTheViewCloses) {
    const int elapsed = game().getElapsedSeconds();
    // The same number of frames runs with the view open and after it closes, so a clock that
    // stands still here cannot be put down to too short a wait.
    frames(180);
    EXPECT_EQ(game().getElapsedSeconds(), elapsed);
    EXPECT_FALSE(game().isTouchEnabled());

    tapNode("CloseButton");
    frames(180);
    // At 60 frames a second, 180 frames make three seconds; asking for two leaves room for a
    // second that was only partly counted.
    EXPECT_GE(game().getElapsedSeconds(), elapsed + 2) << "the clock runs again";
    EXPECT_TRUE(game().isTouchEnabled());
}

}  // namespace
