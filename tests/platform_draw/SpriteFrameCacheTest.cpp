// SpriteFrameCacheTest.cpp: plist atlases: frames with offsets, rotation and both key spellings,
// malformed XML and structure, and sprites drawn from atlas frames.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/SpriteFrame.h"

namespace platform_draw_tests {
namespace {

// Loads atlases from plist text into the engine's frame cache, checks the fields of the frames,
// then draws sprites made from them and reads pixels back. This function wraps frame and metadata
// fragments in a complete document, so a case spells out only the entries it is about. The fixture
// writes atlas.png before each test, with coloured blocks on a transparent ground. A plist has to
// be in the cache before a sprite is created by frame name. The parameterised suite loads a good
// file before each bad one, to show that a failed load leaves the cache as it was.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n" +
           frames + "</dict>\n<key>metadata</key>\n<dict>\n" + metadata + "</dict>\n</dict>\n</plist>\n";
}

// Current keys: a 40x20 frame stored turned a quarter clockwise at (0,0) as a 20x40 block whose
// top half is red and bottom half green; shown upright its left half is red, its right half green.
const std::string kTurned =
    "<key>turned.png</key><dict>"
    "<key>frame</key><string>{{0,0},{40,20}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{40,20}}</string>"
    "<key>sourceSize</key><string>{40,20}</string></dict>\n";

// Older keys: a trimmed 10x10 blue block from a 30x30 original, its centre 5 right and 5 up of the original's.
const std::string kTrimmed =
    "<key>trimmed.png</key><dict>"
    "<key>textureRect</key><string>{{40, 0}, {10, 10}}</string><key>spriteOffset</key><string>{5,5}</string>"
    "<key>textureRotated</key><false/><key>spriteSourceSize</key><string>{30,30}</string></dict>\n";

// The size matches the stored image, so frame rectangles map to its pixels one to one.
const std::string kMeta =
    "<key>format</key><integer>3</integer><key>size</key><string>{64,40}</string>"
    "<key>textureFileName</key><string>atlas.png</string>\n";

class SpriteFrameCacheTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // Transparent around the blocks, so a frame that samples the wrong place shows the black
        // background.
        Image texture = solidImage(64, 40, {0, 0, 0, 0});
        // With y counted from the top, red and green form the 20x40 column that the turned frame
        // is stored in.
        fillBlock(texture, 0, 0, 20, 20, kRed);
        fillBlock(texture, 0, 20, 20, 20, kGreen);
        fillBlock(texture, 40, 0, 10, 10, kBlue);
        writeImage("atlas.png", texture);
    }
    // Sprites created by frame name look it up in this same cache, which belongs to the running
    // engine.
    platform::SpriteFrameCache& cache() { return platform::engine().spriteFrames(); }
};

TEST_F(SpriteFrameCacheTest, ReadsFramesWithCurrentAndOlderKeys) {
    writeText("atlas.plist", plist(kTurned + kTrimmed, kMeta));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    EXPECT_TRUE(cache().isLoaded("atlas.plist"));
    EXPECT_EQ(cache().size(), 2u);
    const auto turned = cache().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    // The size is the upright one although the block in the texture is 20x40, so reading the
    // texture means swapping the sides when rotated is set.
    EXPECT_EQ(turned->rect.size, Size(40, 20));
    EXPECT_EQ(turned->texture->name(), "atlas.png");
    const auto trimmed = cache().getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_FALSE(trimmed->rotated);
    // The older entry writes its rectangle with spaces after the commas, so this also shows that
    // they are accepted.
    EXPECT_EQ(trimmed->rect.origin, platform::Vec2(40, 0));
    EXPECT_EQ(trimmed->offset, platform::Vec2(5, 5));
    EXPECT_EQ(trimmed->originalSize, Size(30, 30));
    // An unknown name gives null, so check the result before using it.
    EXPECT_EQ(cache().getSpriteFrameByName("absent.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TextureDefaultsToThePlistNameAndLivesBesideIt) {
    std::filesystem::create_directories(resourcePath("sheets"));
    // The original stays in the root folder, so a lookup that ignored the plist's folder would
    // still find an image; only the texture's name tells the two apart.
    std::filesystem::copy_file(resourcePath("atlas.png"), resourcePath("sheets/atlas.png"));
    // Without a textureFileName the name comes from the plist itself: sheets/atlas.plist leads to
    // sheets/atlas.png.
    writeText("sheets/atlas.plist", plist(kTrimmed, "<key>format</key><integer>2</integer>"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/atlas.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("trimmed.png")->texture->name(), "sheets/atlas.png");
}

TEST_F(SpriteFrameCacheTest, RotatedFrameIsDrawnUpright) {
    writeText("atlas.plist", plist(kTurned, kMeta));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    auto sprite = platform::Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getImageName(), "turned.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(20, 20);  // 20 .. 60 across, 20 .. 40 up
    scene->addChild(sprite);
    const Image image = draw();
    // Turning the stored block back moves its top half, red, to the left. Each half is read at two
    // heights, because a block left unturned would change colour with height instead of across.
    EXPECT_EQ(at(image, 25, 25), kRed);
    EXPECT_EQ(at(image, 35, 35), kRed);
    EXPECT_EQ(at(image, 45, 25), kGreen);
    EXPECT_EQ(at(image, 55, 35), kGreen);
    // Just past the right edge at 60, and below that just past the top edge at 40.
    EXPECT_EQ(at(image, 65, 25), kBlack);
    EXPECT_EQ(at(image, 25, 45), kBlack);
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameKeepsItsPlaceInTheOriginalSize) {
    writeText("atlas.plist", plist(kTrimmed, kMeta));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    auto sprite = platform::Sprite::createWithSpriteFrameName("trimmed.png");
    // The sprite takes the size of the untrimmed original, so anchor and layout behave as if
    // nothing had been cut away.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    const Image image = draw();
    // Centred the block would cover 10..20; the offset moves it to 15..25 in both directions.
    EXPECT_EQ(at(image, 20 + 17, 20 + 17), kBlue);
    // 23 is covered only with the offset applied and 13 only without it, so these two pixels
    // decide; 17 lies in both ranges.
    EXPECT_EQ(at(image, 20 + 23, 20 + 23), kBlue);
    EXPECT_EQ(at(image, 20 + 13, 20 + 13), kBlack);
    EXPECT_EQ(at(image, 20 + 27, 20 + 27), kBlack);
}

// An atlas stored at half the size its plist lays out (as shipped for small screens): frames keep
// their laid-out size and show the same part of the image.
TEST_F(SpriteFrameCacheTest, AtlasStoredSmallerThanItsLayoutDrawsTheSameFrames) {
    // Laid out on 128x80 but stored as 64x40, the atlas has a factor of one half: the 40x80
    // rectangle stands for the stored 20x40 column of red and green.
    const std::string doubled =
        "<key>big.png</key><dict>"
        "<key>frame</key><string>{{0,0},{40,80}}</string><key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><false/><key>sourceSize</key><string>{40,80}</string></dict>\n";
    writeText("atlas.plist", plist(doubled,
                                   "<key>format</key><integer>2</integer><key>size</key>"
                                   "<string>{128,80}</string><key>textureFileName</key>"
                                   "<string>atlas.png</string>\n"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    auto sprite = platform::Sprite::createWithSpriteFrameName("big.png");
    // The size stays in layout units while the texture reports its stored width. The share of the
    // texture must come from the layout, 40/128 = 20/64; 40/64 would take in the transparent part
    // beside the column.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 80));
    EXPECT_EQ(sprite->getTexture()->width(), 64);
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(0.5f);  // drawn 20 x 40 from the stored 20 x 40 block: red over green
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    const Image image = draw();
    EXPECT_EQ(at(image, 15, 15), kGreen);  // rows run down in the image, content space runs up
    EXPECT_EQ(at(image, 25, 45), kRed);
    EXPECT_EQ(at(image, 35, 25), kBlack);
}

// One rejected file. The name becomes part of the test's name, so it must be unique and use only
// characters that are valid there.
struct BadAtlas {
    const char* name;
    std::string text;
    // The text expected in the log right after the file's name.
    std::string reason;
};

class SpriteFrameCacheBad : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BadAtlas> {};

TEST_P(SpriteFrameCacheBad, IsRejectedWholeWithTheFileAndReasonLogged) {
    // Loaded first so that the cache holds something the bad file could damage.
    writeText("good.plist", plist(kTrimmed, kMeta));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("good.plist"));
    writeText("bad.plist", GetParam().text);
    // Capturing starts after the good load, so only messages about the bad file are seen.
    platform::LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithFile("bad.plist"));
    EXPECT_FALSE(cache().isLoaded("bad.plist"));
    EXPECT_TRUE(log.contains("sprite atlas bad.plist: " + GetParam().reason)) << testing::PrintToString(log.lines());
    // Nothing of the bad file is kept and nothing already loaded is lost.
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_NE(cache().getSpriteFrameByName("trimmed.png"), nullptr);
}

// The cases go from broken XML and documents of the wrong shape to single bad values and a texture
// that is not there. BrokenAttribute has its bad key on the third line, hence the line number in
// its reason. NoFrames renames the first "frames" of a good document, which is the dictionary's
// key. MissingTexture has a valid frame and is still rejected whole.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteFrameCacheBad,
    ::testing::Values(
        BadAtlas{"BrokenAttribute", "<plist>\n<dict>\n<key a=>frames</key>\n</dict>\n</plist>",
                 "malformed XML at line 3"},
        BadAtlas{"NotAPlist", "<html><body/></html>", "the document is not a <plist> holding a <dict>"},
        BadAtlas{"NoFrames", plist("", kMeta).replace(plist("", kMeta).find("frames"), 6, "images"),
                 "no \"frames\" dictionary"},
        BadAtlas{"FrameWithoutRect",
                 plist("<key>a.png</key><dict><key>offset</key><string>{0,0}</string></dict>", kMeta),
                 "frame \"a.png\": no \"frame\" key"},
        BadAtlas{"BadRect", plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>", kMeta),
                 "frame \"a.png\": \"frame\" value \"{{0,0},{4}}\" is not {{x,y},{w,h}}"},
        BadAtlas{"BadOffset",
                 plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                       "<key>offset</key><string>{x,0}</string></dict>",
                       kMeta),
                 "frame \"a.png\": \"offset\" value \"{x,0}\" is not {x,y}"},
        BadAtlas{"RotatedNotBoolean",
                 plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                       "<key>rotated</key><string>yes</string></dict>",
                       kMeta),
                 "frame \"a.png\": \"rotated\" is <string>, not <true/> or <false/>"},
        BadAtlas{"FrameNotADict", plist("<key>a.png</key><string>{{0,0},{4,4}}</string>", kMeta),
                 "frame \"a.png\": its value is <string>, not <dict>"},
        BadAtlas{"MissingTexture", plist(kTurned, "<key>textureFileName</key><string>gone.png</string>"),
                 "its texture gone.png cannot be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteFrameCacheTest, TextWithoutTextureGivesFramesThatDrawNothing) {
    // A null texture is accepted here, unlike a file whose texture cannot be loaded. The metadata
    // names atlas.png, which exists, yet it is not used in its place.
    ASSERT_TRUE(cache().addSpriteFramesWithText(plist(kTrimmed, kMeta), nullptr, "inline"));
    auto sprite = platform::Sprite::createWithSpriteFrameName("trimmed.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    const Image image = draw();
    // The 30x30 sprite is centred on 100 and starts at 85, so its block would cover 100 to 110 and
    // this pixel would be blue if anything were drawn.
    EXPECT_EQ(at(image, 100, 100), kBlack);
    EXPECT_EQ(platform::engine().lastQuads(), 0u);
}

}  // namespace
}  // namespace platform_draw_tests
