// ResourcesTest.cpp: every resource the game loads resolves in every bucket, at sizes that suit its use.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "ResourceLookup.h"
#include "skins/SkinTable.h"

namespace resources_test {
namespace {

const char* const kFiles[] = {"basedot@3x.png",
                              "coloredot2@3x.png",
                              "starshape@3x.png",
                              "octoshape@3x.png",
                              "line@2x.png",
                              "dummy.png",
                              "new.png",
                              "empty.png",
                              "star@2x.png",
                              "crown@2x.png",
                              "help.png",
                              "settings.png",
                              "back.png",
                              "help-screen.png",
                              "toggle_off.png",
                              "toggle_on.png",
                              "plus.png",
                              "max.png",
                              "gameovercircle.png",
                              "fbicon@3x.png",
                              "twbutton@3x.png",
                              "stargrey@2x.png",
                              "stargold@2x.png",
                              "megacrown@2x.png",
                              "splash_background.png",
                              "splash_logo.png",
                              "logo_tagline@2x.png",
                              "icon.png",
                              "News-Gothic-MT-original-export.fnt",
                              "News-Gothic-MT-original-export.png",
                              "numbers-export.fnt",
                              "numbers-export.png",
                              "dood-sad.plist",
                              "dood-sad.png",
                              "dood-happy.plist",
                              "dood-happy.png",
                              "dood-crazy.plist",
                              "dood-crazy.png",
                              "waterdrop.mp3",
                              "doodle.mp3",
                              "sonar.mp3"};

// The files named in the code's tables, and the list above.
std::vector<const char*> gameFiles() {
    std::vector<const char*> files(std::begin(kFiles), std::end(kFiles));
    for (const skins::SkinEntry& entry : skins::skinTable()) {
        files.push_back(entry.unselectedImage);
        files.push_back(entry.selectedImage);
    }
    return files;
}

TEST(ResourcesTest, EveryFileResolvesInEveryBucket) {
    for (const BucketInfo& b : allBuckets()) {
        for (const char* name : gameFiles()) {
            const auto path = resolve(b.name, name);
            EXPECT_FALSE(path.empty()) << name << " is missing for bucket " << b.name;
            if (!path.empty() && path.extension() == ".png") {
                EXPECT_GT(pngSize(path).width, 0) << path << " is not a PNG";
            }
        }
    }
}

struct Item {
    const char* image;
    double scale;
};

// Probes find an item's half-size box over the grid dot's full box only if it is larger, and items
// must stay within their cell on the bucket's narrowest screen.
TEST(ResourcesTest, ItemsOutsizeTheGridDotAndFitTheirCell) {
    const Item items[] = {{"coloredot2@3x.png", 0.33}, {"starshape@3x.png", 0.4}, {"octoshape@3x.png", 0.33}};
    for (const BucketInfo& b : allBuckets()) {
        const PixelSize dot = pngSize(resolve(b.name, "basedot@3x.png"));
        ASSERT_GT(dot.width, 0) << b.name;
        for (const Item& item : items) {
            const PixelSize s = pngSize(resolve(b.name, item.image));
            EXPECT_GT(s.width / 2.0, dot.width) << item.image << " in " << b.name;
            EXPECT_GT(s.height / 2.0, dot.height) << item.image << " in " << b.name;
            const double drawn = std::max(s.width, s.height) * item.scale;
            EXPECT_LE(drawn, b.narrowestWidth / 10) << item.image << " overflows its cell in " << b.name;
            EXPECT_GE(drawn, 0.6 * b.widestWidth / 10) << item.image << " is lost in its cell in " << b.name;
        }
    }
}

// The selected look is drawn over the unselected one and must hide it.
TEST(ResourcesTest, OverlaidImagesMatchWhatTheyCover) {
    std::vector<std::pair<const char*, const char*>> pairs = {{"toggle_on.png", "toggle_off.png"},
                                                              {"stargold@2x.png", "stargrey@2x.png"}};
    for (const skins::SkinEntry& entry : skins::skinTable())
        pairs.emplace_back(entry.selectedImage, entry.unselectedImage);
    for (const BucketInfo& b : allBuckets()) {
        for (const auto& [over, under] : pairs) {
            const PixelSize top = pngSize(resolve(b.name, over));
            const PixelSize bottom = pngSize(resolve(b.name, under));
            EXPECT_EQ(top.width, bottom.width) << over << " in " << b.name;
            EXPECT_EQ(top.height, bottom.height) << over << " in " << b.name;
        }
    }
}

TEST(ResourcesTest, PanelPicturesFitTheNarrowestPanel) {
    const std::pair<const char*, double> fits[] = {
        {"help-screen.png", 0.75}, {"max.png", 0.5}, {"gameovercircle.png", 0.5}, {"logo_tagline@2x.png", 0.5}};
    for (const BucketInfo& b : allBuckets()) {
        for (const auto& [image, scale] : fits) {
            EXPECT_LE(pngSize(resolve(b.name, image)).width * scale, b.narrowestWidth) << image << " in " << b.name;
        }
        // Radio buttons share 0.3 of the panel width: each keeps 15% of its step free.
        const double step = 0.3 / static_cast<double>(skins::skinTable().size() - 1);
        for (const skins::SkinEntry& entry : skins::skinTable()) {
            EXPECT_LE(pngSize(resolve(b.name, entry.unselectedImage)).width, 0.85 * step * b.narrowestWidth)
                << entry.unselectedImage << " in " << b.name;
        }
    }
}

// HUD elements sit at fixed offsets: buttons 60 units apart (help and settings 50), captions 35 units
// above the buttons' centres, star and crown icons 20 units apart.
TEST(ResourcesTest, HudElementsDoNotOverlap) {
    const double captionBottom = 35 - textLineHeight("hd") * 0.4 / 2;  // below the caption's centre
    for (const char* button : {"new.png", "empty.png"}) {
        const PixelSize s = pngSize(resolve("hd", button));
        EXPECT_LT(s.width * 0.5, 60) << button;
        EXPECT_LT(s.height * 0.5 / 2, captionBottom) << button << " reaches its caption";
    }
    for (const char* button : {"help.png", "settings.png"}) {
        const PixelSize s = pngSize(resolve("hd", button));
        EXPECT_LT(s.width * 0.45, 50) << button;
        EXPECT_LE(s.width * 0.45 / 2, 30) << button << " leaves the screen";
    }
    for (const char* icon : {"star@2x.png", "crown@2x.png"}) {
        EXPECT_LE(pngSize(resolve("hd", icon)).height * 0.5, 20) << icon;
    }
}

// A panel picture centred at `centre` s must clear what is drawn above and below it.
struct Stack {
    const char* image;
    double scale;
    double centre;                          // share of the panel side
    std::function<double(double)> ceiling;  // lowest edge of the element above, for a panel side s
    std::function<double(double)> floor;    // highest edge of the element below
};

TEST(ResourcesTest, PanelPicturesClearTheirNeighbours) {
    for (const BucketInfo& b : allBuckets()) {
        const double line = textLineHeight(b.name);
        const double closeTop = 30 + pngSize(resolve(b.name, "back.png")).height * 0.5 / 2;
        const Stack stacks[] = {
            // Below the two-line rules text at 0.7 s (scale 0.4), above the close button.
            {"help-screen.png", 0.75, 0.4, [&](double s) { return 0.7 * s - line * 0.4; },
             [&](double) { return closeTop; }},
            // Below the plus button at 0.65 s (scale 0.7), above the close button.
            {"max.png", 0.5, 0.35,
             [&](double s) { return 0.65 * s - pngSize(resolve(b.name, "plus.png")).height * 0.7 / 2; },
             [&](double) { return closeTop; }},
            // Below the stars at 0.83 s (scale 0.5), above the rating line at 0.18 s (scale 0.7).
            {"gameovercircle.png", 0.5, 0.5,
             [&](double s) { return 0.83 * s - pngSize(resolve(b.name, "stargrey@2x.png")).height * 0.5 / 2; },
             [&](double s) { return 0.18 * s + line * 0.7 / 2; }},
        };
        for (const Stack& st : stacks) {
            const double s = b.narrowestWidth;
            const double half = pngSize(resolve(b.name, st.image)).height * st.scale / 2;
            EXPECT_LE(st.centre * s + half, st.ceiling(s)) << st.image << " in " << b.name;
            EXPECT_GE(st.centre * s - half, st.floor(s)) << st.image << " in " << b.name;
        }
    }
}

// MPEG-1 layer III frame header: sync, 44.1 kHz, single channel.
TEST(ResourcesTest, SoundsAreMonoMp3At44100Hz) {
    for (const char* name : {"waterdrop.mp3", "doodle.mp3", "sonar.mp3"}) {
        const std::string bytes = readAll(resolve("hd", name));
        ASSERT_GE(bytes.size(), 4u) << name;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        EXPECT_EQ(byte(0), 0xFF) << name;
        EXPECT_EQ(byte(1) & 0xFE, 0xFA) << name << ": not MPEG-1 layer III";
        EXPECT_EQ((byte(2) >> 2) & 0x3, 0) << name << ": not 44.1 kHz";
        EXPECT_EQ(byte(3) >> 6, 3) << name << ": not mono";
    }
}

}  // namespace
}  // namespace resources_test
