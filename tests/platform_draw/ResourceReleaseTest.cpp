// ResourceReleaseTest.cpp: textures, atlases and fonts live exactly as long as something uses them:
// the frame after their last node goes they are released, and a later use loads them afresh;
// a preload keeps them without any node.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TestFont.h"
#include "platform/draw/Label.h"
#include "platform/draw/Preload.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/SpriteFrame.h"
#include "platform/draw/TextureCache.h"

namespace platform_draw_tests {
namespace {

// Two 4 x 4 frames side by side, at x 0 and x 4. They fill the 8 x 4 sheet.png that SetUp writes,
// so the frame rectangles and that image's size must change together.
const std::string kAtlas =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n"
    "<key>left.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
    "<key>sourceSize</key><string>{4,4}</string></dict>\n"
    "<key>right.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string>"
    "<key>sourceSize</key><string>{4,4}</string></dict>\n"
    "</dict>\n<key>metadata</key>\n<dict><key>textureFileName</key><string>sheet.png</string></dict>\n"
    "</dict>\n</plist>\n";

// Each test drops the owners of a resource, runs a step, and asks the caches whether it is still
// there. Rewriting a.png in another colour shows whether a use read the file again: red is the
// kept texture, blue a fresh read.
class ResourceReleaseTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        writeImage("a.png", solidImage(8, 8, kRed));
        writeImage("sheet.png", solidImage(8, 4, kGreen));
        writeText("sheet.plist", kAtlas);
        writeText("test.fnt", kFontText);
        writeImage("test.png", fontPage());
    }
    platform::TextureCache& textures() { return platform::engine().textures(); }
    platform::SpriteFrameCache& frames() { return platform::engine().spriteFrames(); }
    // Steps the preload until `loaded` holds (the worker decodes between steps); fails after 10 s.
    template <typename Loaded>
    void stepUntil(platform::Preload& preload, Loaded loaded) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline turns a preload that never gets there into a failure instead of a hang.
        while (!loaded() && std::chrono::steady_clock::now() < deadline) {
            preload.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // own checks.
        ASSERT_TRUE(loaded());
    }
    // A whole-image sprite in the scene, covering (10, 10) to (18, 18).
    std::shared_ptr<platform::Sprite> show(const std::string& image) {
        // The scene and the caller each hold the sprite afterwards. A test has to remove it from
        // its parent and also drop its own pointer before the texture counts as unused.
        auto sprite = platform::Sprite::create(image);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(10, 10);
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(ResourceReleaseTest, TextureGoesTheFrameAfterItsLastNodeAndIsReloadedWhenUsedAgain) {
    std::weak_ptr<platform::Texture> first;
    {
        auto one = show("a.png");
        auto two = show("a.png");
        // A weak pointer watches the texture without keeping it alive, which a shared one would
        // do.
        first = one->getTexture();
        EXPECT_EQ(two->getTexture(), first.lock()) << "one texture for both";
        one->removeFromParent();
        one.reset();
        step();
        EXPECT_TRUE(textures().contains("a.png")) << "the second sprite still uses it";
        two->removeFromParent();
    }
    // Both sprites are destroyed by now, so something other than a node still owns the texture
    // until the next step.
    EXPECT_FALSE(first.expired()) << "released at the frame's end, not inside a removal";
    step();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(textures().contains("a.png"));

    // Used again it is read from its file again: the file now holds another colour.
    writeImage("a.png", solidImage(8, 8, kBlue));
    auto again = show("a.png");
    ASSERT_NE(again->getTexture(), nullptr);
    // Blue can only come from the rewritten file, so this rules out a copy kept from the first
    // load.
    EXPECT_EQ(at(draw(), 12, 12), kBlue);
}

TEST_F(ResourceReleaseTest, ACachedTextureStaysWhileInUseEvenIfItsFileChanges) {
    auto sprite = show("a.png");
    // Several frames end here with the sprite in use, so the release of unused textures has had
    // its chance to take the texture wrongly.
    step(3);
    writeImage("a.png", solidImage(8, 8, kBlue));
    auto second = show("a.png");
    // The second sprite lies exactly over the first, so a fresh read of the file would show as
    // blue here.
    EXPECT_EQ(at(draw(), 12, 12), kRed) << "no second read while the first texture lives";
}

TEST_F(ResourceReleaseTest, AtlasAndItsTextureGoWhenNoneOfItsFramesIsUsed) {
    // The sprite is made before any frame ends; the atlas is released at a frame's end when none
    // of its frames is in use.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    auto left = platform::Sprite::createWithSpriteFrameName("left.png");
    scene->addChild(left);
    step();
    EXPECT_TRUE(frames().isLoaded("sheet.plist")) << "one frame in use keeps the whole atlas";
    // No sprite uses right.png, yet it can still be found: the atlas is kept or released as a
    // whole, never frame by frame.
    EXPECT_NE(frames().getSpriteFrameByName("right.png"), nullptr);
    left->removeFromParent();
    left.reset();
    step();
    // One step must take the atlas, its frames and the sheet texture together; a texture that went
    // a frame later would fail the check below.
    EXPECT_FALSE(frames().isLoaded("sheet.plist"));
    EXPECT_EQ(frames().getSpriteFrameByName("right.png"), nullptr);
    EXPECT_FALSE(textures().contains("sheet.png"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist")) << "loads again";
    EXPECT_NE(frames().getSpriteFrameByName("right.png"), nullptr);
}

TEST_F(ResourceReleaseTest, FontAndItsPageGoWithTheLastLabel) {
    auto label = platform::Label::createWithBMFont("test.fnt", "AB", platform::TextHAlignment::LEFT);
    scene->addChild(label);
    step();
    EXPECT_TRUE(platform::engine().fonts().contains("test.fnt"));
    EXPECT_TRUE(textures().contains("test.png"));
    label->removeFromParent();
    label.reset();
    // The font and its page image have to go in this same step, though the label names only the
    // font.
    step();
    EXPECT_FALSE(platform::engine().fonts().contains("test.fnt"));
    EXPECT_FALSE(textures().contains("test.png"));
}

TEST_F(ResourceReleaseTest, PreloadLoadsAFileAStepAndKeepsThemWithoutAnyNode) {
    // Held by pointer so that the test can destroy the preload midway and see what it was keeping.
    auto preload = std::make_unique<platform::Preload>();
    preload->image("a.png");
    preload->atlas("sheet.plist");
    preload->font("test.fnt");
    preload->image("missing.png");  // logged and skipped
    EXPECT_TRUE(preload->step());
    EXPECT_FALSE(textures().contains("a.png")) << "the step that starts a decode does not wait for it";
    stepUntil(*preload, [&] { return textures().contains("a.png"); });
    // The atlas is next in the queue and must not have been loaded along with the image.
    EXPECT_FALSE(frames().isLoaded("sheet.plist")) << "one file a step";
    // Works through all that is left at once, including the missing file, which must not keep
    // done() from becoming true.
    preload->finish();
    EXPECT_TRUE(preload->done());
    // Frames end here with no node using anything, so only the preload can be keeping the three
    // resources.
    step(2);
    EXPECT_TRUE(textures().contains("a.png"));
    EXPECT_TRUE(frames().isLoaded("sheet.plist"));
    EXPECT_TRUE(platform::engine().fonts().contains("test.fnt"));
    // Showing a preloaded image takes the kept texture: nothing is read.
    writeImage("a.png", solidImage(8, 8, kBlue));
    auto sprite = show("a.png");
    EXPECT_EQ(at(draw(), 12, 12), kRed);
    sprite->removeFromParent();
    sprite.reset();
    // The sprite went first, so the preload is the last owner; the next step then releases the
    // image, the atlas and the font.
    preload.reset();
    step();
    EXPECT_FALSE(textures().contains("a.png"));
    EXPECT_FALSE(frames().isLoaded("sheet.plist"));
    EXPECT_FALSE(platform::engine().fonts().contains("test.fnt"));
}

TEST_F(ResourceReleaseTest, PreloadedImageThatCannotBeDecodedIsLoggedAsWithoutAPreload) {
    // The file exists but holds no image, so it is the decoding that fails and not the search for
    // the file.
    writeText("broken.png", "not a picture");
    platform::LogCapture log;
    platform::Preload preload;
    preload.image("broken.png");
    preload.atlas("sheet.plist");
    stepUntil(preload, [&] { return preload.done(); });
    EXPECT_TRUE(log.contains("cannot load image broken.png")) << "the failure is told once, by the cache";
    EXPECT_FALSE(textures().contains("broken.png"));
    // The preload is still in scope here, which is what keeps the atlas loaded without a node.
    EXPECT_TRUE(frames().isLoaded("sheet.plist")) << "a failed file does not stop the next";
}

TEST_F(ResourceReleaseTest, ShownBeforeItsPreloadEndsAnImageIsLoadedOnceAndTheLateDecodeIsDropped) {
    platform::Preload preload;
    preload.image("a.png");
    preload.step();  // decoding on the worker
    // The worker may still be decoding, so the sprite loads the image itself instead of waiting
    // for the preload.
    auto sprite = show("a.png");
    // A bare address is enough for the comparison: the sprite keeps this texture alive, so no
    // other texture can take the same address.
    const platform::Texture* shown = textures().addImage("a.png").get();
    stepUntil(preload, [&] { return preload.done(); });
    EXPECT_EQ(textures().addImage("a.png").get(), shown) << "the decoded copy must not replace the texture in use";
}

}  // namespace
}  // namespace platform_draw_tests
