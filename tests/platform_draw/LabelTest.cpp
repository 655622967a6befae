// LabelTest.cpp: bitmap-font label layout (line breaks, alignment, kerning, missing glyphs),
// checked on its content size and on the drawn frame.
#include <gtest/gtest.h>

#include "TestFont.h"
#include "platform/draw/Label.h"

namespace platform_draw_tests {
namespace {

using platform::Label;
using platform::TextHAlignment;

class LabelTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        writeText("test.fnt", kFontText);
        writeImage("test.png", fontPage());
    }
    // A label with its lower-left corner at (10, 10).
    std::shared_ptr<Label> place(const std::string& text, TextHAlignment align = TextHAlignment::LEFT) {
        auto label = Label::createWithBMFont("test.fnt", text, align);
        label->setAnchorPoint({0, 0});
        label->setPosition(10, 10);
        scene->addChild(label);
        return label;
    }
};

struct SizeCase {
    const char* text;
    float width, height;
    size_t glyphs;
};

TEST_F(LabelTest, ContentSizeIsTheWidestLineByTheLineCount) {
    const SizeCase cases[] = {
        {"A", 10, 20, 1},
        {"AB", 16, 20, 2},  // kerning A->B -2
        {"AB\nA", 16, 40, 3},
        {"A\n\nB", 10, 60, 2},  // an empty line still takes its height
        {" A", 15, 20, 1},      // a blank glyph advances but draws nothing
        {"AzB", 16, 20, 2},     // no glyph for 'z': skipped, A and B are neighbours
        {"\x03"
         "A",
         16, 20, 2},  // byte 3 is an ordinary glyph
        {"zz", 0, 20, 0},
    };
    for (const SizeCase& c : cases) {
        const auto label = Label::createWithBMFont("test.fnt", c.text);
        EXPECT_EQ(label->getContentSize(), Size(c.width, c.height)) << c.text;
        EXPECT_EQ(label->glyphCount(), c.glyphs) << c.text;
    }
}

struct AlignCase {
    TextHAlignment align;
    int left;  // where the short second line starts
};

TEST_F(LabelTest, ShortLineIsPlacedLeftCentredOrRightInTheWidestLine) {
    for (const AlignCase c : {AlignCase{TextHAlignment::LEFT, 0}, AlignCase{TextHAlignment::CENTER, 3},
                              AlignCase{TextHAlignment::RIGHT, 6}}) {
        auto label = place("AB\nA", c.align);
        const Image image = draw();
        // Second line: 'A' spans x left+1 .. left+9 and y 8 .. 18 of the label (its yoffset is 2).
        const int x = 10 + c.left, y = 10;
        EXPECT_EQ(at(image, x + 1, y + 8), kRed) << c.left;
        EXPECT_EQ(at(image, x + 8, y + 17), kRed) << c.left;
        EXPECT_EQ(at(image, x, y + 8), kBlack) << c.left;
        EXPECT_EQ(at(image, x + 9, y + 8), kBlack) << c.left;
        EXPECT_EQ(at(image, x + 1, y + 18), kBlack) << c.left;
        EXPECT_EQ(at(image, x + 1, y + 7), kBlack) << c.left;
        label->removeFromParent();
    }
}

TEST_F(LabelTest, GlyphsHangFromTheTopOfTheirLineWithKerning) {
    place("AB\nA");
    const Image image = draw();
    // First line, top at y 40: 'A' at x 1..9, y 28..38; 'B' at pen 10 - 2 = 8, x 8..14, y 28..40.
    EXPECT_EQ(at(image, 10 + 1, 10 + 37), kRed);
    EXPECT_EQ(at(image, 10 + 1, 10 + 38), kBlack);
    EXPECT_EQ(at(image, 10 + 8, 10 + 39), kGreen);
    EXPECT_EQ(at(image, 10 + 13, 10 + 28), kGreen);
    EXPECT_EQ(at(image, 10 + 14, 10 + 28), kBlack);
    EXPECT_EQ(at(image, 10 + 8, 10 + 40), kBlack);
}

TEST_F(LabelTest, ChangingTheTextOrAlignmentLaysOutAgain) {
    auto label = place("A");
    label->setString("AB\nAB");
    EXPECT_EQ(label->glyphCount(), 4u);
    EXPECT_EQ(label->getContentSize(), Size(16, 40));
    label->setString("B\nAB");
    label->setAlignment(TextHAlignment::RIGHT);
    const Image image = draw();
    // 'B' alone is 8 wide, right-aligned in 16: x 8..14 on the first line.
    EXPECT_EQ(at(image, 10 + 8, 10 + 39), kGreen);
    EXPECT_EQ(at(image, 10 + 7, 10 + 39), kBlack);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndALogLine) {
    platform::LogCapture log;
    const auto label = Label::createWithBMFont("nofont.fnt", "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->glyphCount(), 0u);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getString(), "AB");
    EXPECT_EQ(log.count("cannot load font nofont.fnt"), 1u);
}

}  // namespace
}  // namespace platform_draw_tests
