// FillTest.cpp: a frame's fill counts the pixels its quads cover inside the frame, overlaps again,
// and nothing of what lies outside it.
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "platform/core/Engine.h"
#include "platform/draw/Layer.h"
#include "support/ParamNames.h"

namespace platform_draw_tests {

namespace {

struct Rectangle {
    float x, y, w, h;
};

struct FillCase {
    const char* what;
    std::vector<Rectangle> layers;  // translucent, so that none hides another
    double fill;                    // in frames of 200 x 200
};

class FillTest : public DrawFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CountsThePixelsInsideTheFrame) {
    for (const Rectangle& r : GetParam().layers) {
        auto layer = platform::LayerColor::create({0, 0, 255, 128}, r.w, r.h);
        layer->setPosition(r.x, r.y);
        scene->addChild(layer);
    }
    draw();
    EXPECT_NEAR(platform::engine().lastFill(), GetParam().fill, 1e-6) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, FillTest,
    ::testing::Values(FillCase{"nothing drawn", {}, 0.0}, FillCase{"half the frame", {{0, 0, 100, 200}}, 0.5},
                      FillCase{"hanging off the left", {{-50, 0, 100, 200}}, 0.25},
                      FillCase{"three times as wide as the frame", {{-200, 0, 600, 200}}, 1.0},
                      FillCase{"wholly outside", {{250, 0, 100, 100}}, 0.0},
                      FillCase{"two over each other", {{0, 0, 200, 200}, {50, 50, 100, 100}}, 1.25}),
    [](const auto& info) { return testsupport::testName(info.param.what); });

}  // namespace

}  // namespace platform_draw_tests
