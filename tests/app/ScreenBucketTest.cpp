// ScreenBucketTest.cpp: the resource folder and design resolution chosen for each frame size.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenBucket.h"
#include "support/ParamNames.h"

namespace {

// Runs app::chooseBucket, app::chooseArtFolder and app::resourceFolders over fixed frame sizes and
// compares the results with expected values. A bucket's design size is also turned into the width
// visible on the frame, which bounds how large a HUD element looks there. The art cases pass a
// frame together with its own bucket, because layout and images may come from different folders.
// The cases share no state, so their order does not matter.
struct BucketCase {
    platform::Size frame;
    const char* folder;
    // Empty where the bucket sets no design size, as in the sd rows.
    std::optional<platform::Size> design;
};

class ScreenBucketTest : public ::testing::TestWithParam<BucketCase> {};

TEST_P(ScreenBucketTest, FirstMatchingRowWins) {
    const app::ScreenBucket bucket = app::chooseBucket(GetParam().frame);
    EXPECT_EQ(bucket.folder, GetParam().folder);
    EXPECT_EQ(bucket.design, GetParam().design);
}

// Frames and their turned counterparts share one landscape design. In the last group, 321 x 480 on
// 960 x 640 scales by 480 / 640 = 0.75 and shows 321 / 0.75 = 428 units, within the 432 limit. 810
// x 1080 would show 480 units that way, so 432 x 576 is expected instead.
INSTANTIATE_TEST_SUITE_P(
    Frames, ScreenBucketTest,
    ::testing::Values(
        BucketCase{{2048, 1536}, "xxxl", platform::Size{2048, 1536}},
        BucketCase{{1536, 2048}, "xxxl", platform::Size{2048, 1536}},
        BucketCase{{1024, 768}, "xxl", platform::Size{1024, 768}},
        BucketCase{{768, 1024}, "xxl", platform::Size{1024, 768}},
        BucketCase{{640, 1136}, "xl", platform::Size{1136, 640}},
        BucketCase{{640, 960}, "hd", platform::Size{960, 640}}, BucketCase{{540, 960}, "hd", platform::Size{960, 640}},
        BucketCase{{1920, 1080}, "hd", platform::Size{960, 640}},
        BucketCase{{1080, 1920}, "hd", platform::Size{960, 640}}, BucketCase{{800, 480}, "sd", std::nullopt},
        BucketCase{{320, 480}, "sd", std::nullopt}, BucketCase{{480, 800}, "sd", std::nullopt},
        // No row: the look of 540 x 960, at most 432 units wide.
        BucketCase{{450, 800}, "hd", platform::Size{960, 640}}, BucketCase{{608, 1080}, "hd", platform::Size{960, 640}},
        BucketCase{{321, 480}, "hd", platform::Size{960, 640}}, BucketCase{{810, 1080}, "hd", platform::Size{432, 576}},
        BucketCase{{525, 700}, "hd", platform::Size{432, 576}},
        BucketCase{{1080, 1440}, "hd", platform::Size{432, 576}}),
    [](const auto& info) {
        const platform::Size frame = info.param.frame;
        return testsupport::testName(testsupport::frameName(frame.width, frame.height), info.param.folder);
    });

// The share of the visible width a HUD element of fixed design size takes, against 540 x 960's.
double shareAgainst540x960(platform::Size frame) {
    const app::ScreenBucket bucket = app::chooseBucket(frame);
    double visibleWidth = frame.width;
    // With no design size the visible width stays the frame's own: 320 x 480 gives 360 / 320 =
    // 1.125.
    if (bucket.design) {
        // The larger ratio makes the design cover the whole frame, with the excess cut off at the
        // sides or at top and bottom. For 540 x 960 on 960 x 640 that is max(0.5625, 1.5) = 1.5.
        const double scale = std::max(frame.width / bucket.design->width, frame.height / bucket.design->height);
        visibleWidth = frame.width / scale;
    }
    // 360 is the visible width of 540 x 960 itself (540 / 1.5), so that frame has a share of
    // exactly 1.
    return 360.0 / visibleWidth;
}

class UnnamedFrameLook : public ::testing::TestWithParam<platform::Size> {};

TEST_P(UnnamedFrameLook, KeepsTheHudShareWithinAQuarterOf540x960) {
    const double share = shareAgainst540x960(GetParam());
    // The bounds are reciprocal, 1 / 1.25 = 0.8, and allow visible widths from 288 to 450 units.
    // 810 x 1080 passes with 360 / 432 = 0.83; on the 960 x 640 design it would show 480 units and
    // fail with 0.75.
    EXPECT_GE(share, 0.8);
    EXPECT_LE(share, 1.25);
}

// Frames of the frame rule's range that match no row, from the smallest up.
INSTANTIATE_TEST_SUITE_P(Frames, UnnamedFrameLook,
                         ::testing::Values(platform::Size{321, 480}, platform::Size{360, 640}, platform::Size{450, 800},
                                           platform::Size{480, 640}, platform::Size{600, 800},
                                           platform::Size{608, 1080}, platform::Size{720, 1280},
                                           platform::Size{810, 1080}, platform::Size{1170, 2080},
                                           platform::Size{1620, 2160}, platform::Size{2160, 3840}),
                         [](const auto& info) { return testsupport::frameName(info.param.width, info.param.height); });

struct ArtCase {
    platform::Size frame;
    const char* art;
};

class ArtFolderTest : public ::testing::TestWithParam<ArtCase> {};

TEST_P(ArtFolderTest, TakesASharperFolderOnlyWhereTheBucketsArtWouldBeEnlarged) {
    const platform::Size frame = GetParam().frame;
    EXPECT_EQ(app::chooseArtFolder(frame, app::chooseBucket(frame)), GetParam().art);
}

// 810 x 1080 sits on the edge of the tolerance: 1080 / 576 = 1.875 is exactly 1.5 x 1.25, and it
// still keeps hd. 720 x 1280 is past it at 1280 / 640 = 2.
INSTANTIATE_TEST_SUITE_P(Frames, ArtFolderTest,
                         ::testing::Values(ArtCase{{540, 960}, "hd"},      // hd as made: 1.5 px per image px
                                           ArtCase{{640, 960}, "hd"},      //
                                           ArtCase{{608, 1080}, "hd"},     // 1.69, within a quarter of 1.5
                                           ArtCase{{810, 1080}, "hd"},     // 1.875
                                           ArtCase{{720, 1280}, "xxl"},    // 2: xxl at 1.25
                                           ArtCase{{1080, 1920}, "xxxl"},  // 3: xxl at 1.9, xxxl at 0.94
                                           ArtCase{{1170, 2080}, "xxxl"},  //
                                           ArtCase{{2160, 3840}, "xxxl"},  // 6: the sharpest there is
                                           ArtCase{{320, 480}, "sd"},      //
                                           ArtCase{{480, 800}, "sd"},      //
                                           ArtCase{{768, 1024}, "xxl"},    // the table's own frames as made
                                           ArtCase{{1536, 2048}, "xxxl"},  //
                                           ArtCase{{640, 1136}, "xl"}),
                         [](const auto& info) {
                             // The name holds the frame alone, and GoogleTest needs unique names
                             // within a suite, so a frame can be listed just once here.
                             return testsupport::frameName(info.param.frame.width, info.param.frame.height);
                         });

}  // namespace

// What the page fetches for a frame (the browser's resource packages), the layout's folder first.
TEST(ResourceFoldersTest, TheBucketCommonAndASharperArtFolderWhereOneIsChosen) {
    using Folders = std::vector<std::string>;
    // The art folder for this frame is hd too, and it is not listed a second time.
    EXPECT_EQ(app::resourceFolders({540, 960}), (Folders{"hd", "common"}));
    EXPECT_EQ(app::resourceFolders({1080, 1920}), (Folders{"hd", "common", "xxxl"}));
    EXPECT_EQ(app::resourceFolders({320, 480}), (Folders{"sd", "common"}));
}
