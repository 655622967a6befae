// AtlasResourcesTest.cpp: the character atlases hold exactly the frames the characters play.
#include <gtest/gtest.h>

#include <cstdio>

#include "ResourceLookup.h"
#include "platform/draw/SpriteFrame.h"

namespace resources_test {
namespace {

struct Atlas {
    const char* plist;
    const char* pattern;
    int walkFirst, walkLast, actionFirst, actionLast;
};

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
        const PixelSize page = pngSize(path.parent_path() / (path.stem().string() + ".png"));
        platform::SpriteFrameCache cache;
        ASSERT_TRUE(cache.addSpriteFramesWithText(readAll(path), nullptr, a.plist)) << a.plist;
        size_t expected = 0;
        for (const auto& [first, last] : {std::pair{a.walkFirst, a.walkLast}, std::pair{a.actionFirst, a.actionLast}}) {
            for (int n = first; n <= last; ++n, ++expected) {
                const auto frame = cache.getSpriteFrameByName(frameName(a.pattern, n));
                ASSERT_NE(frame, nullptr) << frameName(a.pattern, n);
                EXPECT_LE(frame->rect.origin.x + frame->rect.size.width, page.width) << frame->name;
                EXPECT_LE(frame->rect.origin.y + frame->rect.size.height, page.height) << frame->name;
            }
        }
        EXPECT_EQ(cache.size(), expected) << a.plist << " holds other frames too";
        EXPECT_EQ(cache.getSpriteFrameByName(frameName(a.pattern, a.walkLast + 1)), nullptr) << a.plist;
    }
}

}  // namespace
}  // namespace resources_test
