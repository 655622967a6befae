// FrameFitTest.cpp: the frame chosen from a drawable, its centred fit with bars, and input mapped
// through the fit (bars reach nothing).
#include <gtest/gtest.h>

#include "platform/core/FrameFit.h"
#include "support/ParamNames.h"

using namespace platform;

namespace {

struct ChooseRow {
    Size drawable;
    Size frame;
};

class ChooseFrame : public ::testing::TestWithParam<ChooseRow> {};

TEST_P(ChooseFrame, KeepsTheShapeBetweenNineBySixteenAndThreeByFour) {
    const Size frame = chooseFrame(GetParam().drawable);
    EXPECT_EQ(frame, GetParam().frame);
    // Never larger than the drawable, and one side is always the drawable's whole side.
    EXPECT_LE(frame.width, GetParam().drawable.width);
    EXPECT_LE(frame.height, GetParam().drawable.height);
    EXPECT_TRUE(frame.width == GetParam().drawable.width || frame.height == GetParam().drawable.height);
}

INSTANTIATE_TEST_SUITE_P(Drawables, ChooseFrame,
                         ::testing::Values(ChooseRow{{540, 960}, {540, 960}},      // 9:16 itself
                                           ChooseRow{{768, 1024}, {768, 1024}},    // 3:4 itself
                                           ChooseRow{{320, 480}, {320, 480}},      // the smallest of the table
                                           ChooseRow{{640, 1136}, {640, 1136}},    // just inside 9:16
                                           ChooseRow{{2048, 2732}, {2048, 2732}},  // just inside 3:4
                                           ChooseRow{{1080, 2400}, {1080, 1920}},  // tall phone: letterboxed
                                           ChooseRow{{1170, 2532}, {1170, 2080}},  //
                                           ChooseRow{{1440, 3200}, {1440, 2560}},  //
                                           ChooseRow{{700, 700}, {525, 700}},      // near-square: pillarboxed
                                           ChooseRow{{768, 800}, {600, 800}},      //
                                           ChooseRow{{1080, 1080}, {810, 1080}},   //
                                           ChooseRow{{960, 640}, {480, 640}},      // landscape: 3:4 of the height
                                           ChooseRow{{1280, 720}, {540, 720}},     //
                                           ChooseRow{{1920, 1080}, {810, 1080}},   //
                                           ChooseRow{{2532, 1170}, {878, 1170}},   // 877.5 rounds up
                                           ChooseRow{{4000, 1}, {1, 1}},           // never zero wide
                                           ChooseRow{{1, 4000}, {1, 2}}),          // nor zero high
                         [](const auto& info) {
                             return testsupport::frameName(info.param.drawable.width, info.param.drawable.height);
                         });

TEST(AtLeastSmallest, EnlargesATooSmallFrameUniformlyAndLeavesOthersAlone) {
    EXPECT_EQ(atLeastSmallest({540, 960}), Size(540, 960));
    EXPECT_EQ(atLeastSmallest({320, 480}), Size(320, 480));
    EXPECT_EQ(atLeastSmallest({150, 200}), Size(360, 480));  // 3:4, limited by its height
    EXPECT_EQ(atLeastSmallest({113, 200}), Size(320, 567));  // 9:16-ish, limited by its width
    EXPECT_EQ(atLeastSmallest({0, 0}), kSmallestFrame);
}

struct FitRow {
    Size frame;
    Size drawable;
    PixelRect fit;
};

class FitFrame : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitFrame, ScalesUniformlyAndCentres) {
    const FitRow& row = GetParam();
    const PixelRect fit = fitFrame(row.frame, row.drawable);
    EXPECT_EQ(fit, row.fit) << fit.x << "," << fit.y << " " << fit.w << "x" << fit.h;
    if (fit.w == 0) return;
    // One side fills the drawable; the bars on the other are equal within a pixel.
    EXPECT_TRUE(fit.w == static_cast<int>(row.drawable.width) || fit.h == static_cast<int>(row.drawable.height));
    EXPECT_LE(std::abs((static_cast<int>(row.drawable.width) - fit.x - fit.w) - fit.x), 1);
    EXPECT_LE(std::abs((static_cast<int>(row.drawable.height) - fit.y - fit.h) - fit.y), 1);
    // Uniform: both sides scale by the same factor, to within the rounding of a pixel.
    EXPECT_NEAR(fit.w / row.frame.width, fit.h / row.frame.height, 1.0 / row.frame.height + 1.0 / row.frame.width);
}

INSTANTIATE_TEST_SUITE_P(Windows, FitFrame,
                         ::testing::Values(FitRow{{540, 960}, {540, 960}, {0, 0, 540, 960}},  // the frame's own size
                                           FitRow{
                                               {405, 720}, {1366, 768}, {467, 0, 432, 768}},  // pillarboxed, enlarged
                                           FitRow{{405, 720}, {1920, 1080}, {656, 0, 608, 1080}},  // 607.5 rounds up
                                           FitRow{{540, 960}, {540, 1200}, {0, 120, 540, 960}},  // letterboxed (taller)
                                           FitRow{{540, 960}, {270, 480}, {0, 0, 270, 480}},     // shrunk
                                           FitRow{{360, 640}, {961, 640}, {300, 0, 360, 640}},   // odd bar split
                                           FitRow{{540, 960}, {0, 0}, {0, 0, 0, 0}},             // minimised
                                           FitRow{{0, 0}, {800, 600}, {0, 0, 0, 0}}),            // no frame yet
                         [](const auto& info) {
                             const FitRow& row = info.param;
                             return testsupport::testName(
                                 testsupport::frameName(row.frame.width, row.frame.height), "in",
                                 testsupport::frameName(row.drawable.width, row.drawable.height));
                         });

TEST(DrawableToFrame, MapsInsideTheFitAndDropsTheBars) {
    const Size frame{405, 720};
    const PixelRect fit = fitFrame(frame, {1920, 1080});  // 656,0 608x1080: 1.5x
    const struct {
        Vec2 drawable;
        std::optional<Vec2> framePixel;
    } cases[] = {
        {{656, 0}, Vec2(0, 0)},                 // top left corner of the frame
        {{656 + 304, 540}, Vec2(202.5f, 360)},  // centre
        {{1263.9f, 1079.9f}, Vec2(404.93f, 719.93f)},
        {{655.9f, 540}, std::nullopt},  // left bar
        {{1264, 540}, std::nullopt},    // right bar, first pixel past the frame
        {{10, 10}, std::nullopt},
        {{800, -1}, std::nullopt},    // above the window
        {{800, 1080}, std::nullopt},  // below
    };
    for (const auto& c : cases) {
        const auto got = drawableToFrame(c.drawable, fit, frame);
        ASSERT_EQ(got.has_value(), c.framePixel.has_value()) << c.drawable.x << "," << c.drawable.y;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.framePixel->x, 0.01f);
        EXPECT_NEAR(got->y, c.framePixel->y, 0.01f);
    }
    EXPECT_FALSE(drawableToFrame({0, 0}, PixelRect{}, frame));
}

TEST(FrameToWindow, IsTheInverseOfTheMappingAndHonoursThePixelRatio) {
    const Size frame{360, 640};
    const PixelRect fit = fitFrame(frame, {2560, 1440});  // a 1280x720 window at pixel ratio 2
    for (const Vec2 f : {Vec2(0, 0), Vec2(180, 320), Vec2(359, 639), Vec2(12.5f, 600)}) {
        const Vec2 window = frameToWindow(f, fit, frame, 2.f);
        const auto back = drawableToFrame(window * 2.f, fit, frame);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, f.x, 0.01f);
        EXPECT_NEAR(back->y, f.y, 0.01f);
    }
    // The frame's centre is the window's centre.
    const Vec2 centre = frameToWindow({180, 320}, fit, frame, 2.f);
    EXPECT_NEAR(centre.x, 640.f, 0.01f);
    EXPECT_NEAR(centre.y, 360.f, 0.01f);
}

}  // namespace
