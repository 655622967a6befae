// AtlasResourcesTest.cpp: the character atlases hold exactly the frames the characters play.
#include <gtest/gtest.h>

#include <cstdio>

#include "ResourceLookup.h"
#include "platform/draw/AtlasPlist.h"
#include "platform/draw/SpriteFrame.h"

namespace resources_test {
namespace {

// Checks the character atlases from two sides: which frames the plists name, and how large the
// sheet images are in each bucket. The first test turns each table row into frame names and looks
// them up in a sprite frame cache filled from the hd plist. The second takes the frame grid from
// the same plists and compares it with the pixel size of each bucket's PNG. Both ranges of a row
// are inclusive, and the number between them belongs to neither.
struct Atlas {
    const char* plist;
    const char* pattern;
    int walkFirst, walkLast, actionFirst, actionLast;
};

// The pattern is used as the format itself, so it must hold a single %d. The buffer keeps at most
// 95 characters of the result.
std::string frameName(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

TEST(AtlasResourcesTest, AtlasesHoldExactlyTheWalkAndActionFrames) {
    const Atlas atlases[] = {
        {"dood-sad.plist", "skeleton-walking_sad_%d.png", 0, 29, 31, 40},
        {"dood-happy.plist", "skeleton-walking_oh_yeah_%d.png", 0, 29, 31, 58},
        {"dood-crazy.plist", "skeleton-walking_crazy_happy_%d.png", 0, 28, 30, 62},
    };
    for (const Atlas& a : atlases) {
        const auto path = resolve("hd", a.plist);
        ASSERT_FALSE(path.empty()) << a.plist;
        platform::AtlasPlist layout;
        std::string error;
        ASSERT_TRUE(platform::parseAtlasPlist(readAll(path), layout, error)) << error;
        const platform::Size page = layout.textureSize;
        platform::SpriteFrameCache cache;
        ASSERT_TRUE(cache.addSpriteFramesWithText(readAll(path), nullptr, a.plist)) << a.plist;
        // Counts the names looked up, so the size check after the loops can rule out extra frames:
        // dood-sad gives 30 walk and 10 action frames, 40 in all.
        size_t expected = 0;
        for (const auto& [first, last] : {std::pair{a.walkFirst, a.walkLast}, std::pair{a.actionFirst, a.actionLast}}) {
            for (int n = first; n <= last; ++n, ++expected) {
                const auto frame = cache.getSpriteFrameByName(frameName(a.pattern, n));
                // Fatal, because the next lines read through the pointer.
                ASSERT_NE(frame, nullptr) << frameName(a.pattern, n);
                EXPECT_LE(frame->rect.origin.x + frame->rect.size.width, page.width) << frame->name;
                EXPECT_LE(frame->rect.origin.y + frame->rect.size.height, page.height) << frame->name;
            }
        }
        EXPECT_EQ(cache.size(), expected) << a.plist << " holds other frames too";
        // The number after the walk is the gap before the action: 30 for dood-sad, 29 for
        // dood-crazy.
        EXPECT_EQ(cache.getSpriteFrameByName(frameName(a.pattern, a.walkLast + 1)), nullptr) << a.plist;
    }
}

// Each bucket ships the characters' images at the size the end panel draws them (half their
// frame size) on that bucket's screens, not one large sheet scaled down.
TEST(AtlasResourcesTest, EachBucketHoldsTheCharactersAtTheSizeTheyAreDrawn) {
    constexpr double kDrawnScale = 0.5;
    for (const char* name : {"dood-sad", "dood-happy", "dood-crazy"}) {
        platform::AtlasPlist layout;
        std::string error;
        ASSERT_TRUE(platform::parseAtlasPlist(readAll(resolve("hd", std::string(name) + ".plist")), layout, error))
            << error;
        ASSERT_FALSE(layout.frames.empty()) << name;
        // The first frame stands for the whole sheet: page size over frame size gives the columns
        // and rows, which set the rounding allowance below.
        const platform::Size frame = layout.frames.front().rect.size;
        const double columns = layout.textureSize.width / frame.width;
        const double rows = layout.textureSize.height / frame.height;
        for (const BucketInfo& b : allBuckets()) {
            const auto image = resolve(b.name, std::string(name) + ".png");
            // resolve falls back to the common folder, so a sheet found there would hide a missing
            // bucket version.
            ASSERT_NE(image.parent_path().filename(), "common") << name << " is not per bucket in " << b.name;
            const PixelSize shipped = pngSize(image);
            const double wanted = kDrawnScale * b.density;
            // Whole-pixel frame cells: at most one pixel more per cell, never fewer.
            EXPECT_GE(shipped.width, layout.textureSize.width * wanted - 0.01) << name << " in " << b.name;
            // With 4 columns of 100 units in xl, wanted is 0.5 * 1.775 = 0.8875, so the sheet
            // needs 355 pixels and may have up to 359.
            EXPECT_LE(shipped.width, layout.textureSize.width * wanted + columns) << name << " in " << b.name;
            EXPECT_GE(shipped.height, layout.textureSize.height * wanted - 0.01) << name << " in " << b.name;
            EXPECT_LE(shipped.height, layout.textureSize.height * wanted + rows) << name << " in " << b.name;
        }
    }
}

}  // namespace
}  // namespace resources_test
