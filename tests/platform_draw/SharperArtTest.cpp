// SharperArtTest.cpp: with an art folder set, an image of the layout's folder is drawn from the
// art folder's copy when that is the same picture with more pixels, at the layout's own size;
// anything else (another shape, fewer pixels, no copy, a file of "common") keeps its own file.
#include <gtest/gtest.h>

#include <filesystem>

#include "DrawFixture.h"
#include "platform/draw/Preload.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/TextureCache.h"

namespace platform_draw_tests {
namespace {

struct ArtCase {
    const char* name;
    int sharpW, sharpH;  // the art folder's copy of the 4 x 4 picture; 0: none
    bool preloaded;
    bool drawnFromSharper;
};

class SharperArt : public DrawFixture, public ::testing::WithParamInterface<ArtCase> {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        std::filesystem::create_directories(root_ + "/resources/lo");
        std::filesystem::create_directories(root_ + "/resources/hi");
        save("lo/dot.png", solidImage(4, 4, kRed));
        platform::engine().files().setSearchPaths({"lo", "common"});
        platform::engine().files().setArtFolder("hi");
    }
    void save(const std::string& name, const Image& image) {
        ASSERT_TRUE(platform::engine().backend().savePNG(root_ + "/resources/" + name, image)) << name;
    }
};

TEST_P(SharperArt, DrawsTheSamePictureFromTheSharperFolderAtTheLayoutsSize) {
    const ArtCase c = GetParam();
    if (c.sharpW > 0) {
        // Red on the left, blue on the right: only the sharper copy shows blue.
        Image sharp = solidImage(c.sharpW, c.sharpH, kRed);
        fillBlock(sharp, c.sharpW / 2, 0, c.sharpW - c.sharpW / 2, c.sharpH, kBlue);
        save("hi/dot.png", sharp);
    }
    if (c.preloaded) {
        platform::Preload preload;
        preload.image("dot.png");
        preload.finish();
    }
    auto sprite = platform::Sprite::create("dot.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(20, 20);
    sprite->setScale(4.f);  // 16 x 16 pixels on screen
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    const Image shown = draw();
    EXPECT_EQ(at(shown, 22, 28), kRed);
    EXPECT_EQ(at(shown, 33, 28), c.drawnFromSharper ? kBlue : kRed);
    EXPECT_EQ(at(shown, 38, 28), at(shown, 100, 100)) << "the sprite ends at 36, whatever the copy's size";
}

INSTANTIATE_TEST_SUITE_P(Copies, SharperArt,
                         ::testing::Values(ArtCase{"ThreeTimes", 12, 12, false, true},
                                           ArtCase{"ThreeTimesPreloaded", 12, 12, true, true},
                                           ArtCase{"AnotherShape", 12, 8, false, false},
                                           ArtCase{"AnotherShapePreloaded", 12, 8, true, false},
                                           ArtCase{"FewerPixels", 2, 2, false, false},
                                           ArtCase{"NoCopy", 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawFixture, AFileOfCommonIsNeverLookedUpInTheArtFolder) {
    std::filesystem::create_directories(root_ + "/resources/lo");
    std::filesystem::create_directories(root_ + "/resources/hi");
    writeImage("shared.png", solidImage(4, 4, kRed));
    Image sharp = solidImage(12, 12, kBlue);
    ASSERT_TRUE(platform::engine().backend().savePNG(root_ + "/resources/hi/shared.png", sharp));
    platform::engine().files().setSearchPaths({"lo", "common"});
    platform::engine().files().setArtFolder("hi");
    const platform::ImageSource source = platform::TextureCache::sourceOf("shared.png");
    EXPECT_EQ(source.path, resourcePath("shared.png"));
    EXPECT_FALSE(source.drawnSize);
    EXPECT_EQ(platform::engine().files().getArtFolder(), "hi");
}

}  // namespace
}  // namespace platform_draw_tests
