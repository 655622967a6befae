// ScreenBucketTest.cpp: the resource folder and design resolution chosen for each frame size.
#include <gtest/gtest.h>

#include <optional>

#include "app/ScreenBucket.h"
#include "support/ParamNames.h"

namespace {

// Feeds frame sizes to the bucket choice and compares the folder and the optional design
// resolution it returns. Each row is a test of its own, needs no engine and shares no state with
// the others.
struct BucketCase {
    platform::Size frame;
    const char* folder;
    std::optional<platform::Size> design;
};

class ScreenBucketTest : public ::testing::TestWithParam<BucketCase> {};

TEST_P(ScreenBucketTest, FirstMatchingRowWins) {
    const app::ScreenBucket bucket = app::chooseBucket(GetParam().frame);
    EXPECT_EQ(bucket.folder, GetParam().folder);
    // An empty optional equals only another empty one, so the "sd" rows also prove that no design
    // resolution is set.
    EXPECT_EQ(bucket.design, GetParam().design);
}

// Sizes given in both orientations get the same bucket, and the design is landscape either way:
// 1536 by 2048 yields 2048 by 1536. Large frames do not always get large folders: 1920 by 1080
// takes "hd", and the square 1080 by 1080 falls through to "sd".
INSTANTIATE_TEST_SUITE_P(Frames, ScreenBucketTest,
                         ::testing::Values(BucketCase{{2048, 1536}, "xxxl", platform::Size{2048, 1536}},
                                           BucketCase{{1536, 2048}, "xxxl", platform::Size{2048, 1536}},
                                           BucketCase{{1024, 768}, "xxl", platform::Size{1024, 768}},
                                           BucketCase{{768, 1024}, "xxl", platform::Size{1024, 768}},
                                           BucketCase{{640, 1136}, "xl", platform::Size{1136, 640}},
                                           BucketCase{{640, 960}, "hd", platform::Size{960, 640}},
                                           BucketCase{{540, 960}, "hd", platform::Size{960, 640}},
                                           BucketCase{{1920, 1080}, "hd", platform::Size{960, 640}},
                                           BucketCase{{1080, 1920}, "hd", platform::Size{960, 640}},
                                           BucketCase{{800, 480}, "sd", std::nullopt},
                                           BucketCase{{320, 480}, "sd", std::nullopt},
                                           BucketCase{{1080, 1080}, "sd", std::nullopt}),
                         [](const auto& info) {
                             // Builds the name from the frame and the folder, so a failing row can
                             // be told from the list of tests.
                             const platform::Size frame = info.param.frame;
                             return testsupport::testName(testsupport::frameName(frame.width, frame.height),
                                                          info.param.folder);
                         });

}  // namespace
