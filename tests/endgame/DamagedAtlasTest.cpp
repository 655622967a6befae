// DamagedAtlasTest.cpp: a character atlas that lacks frames: each miss is logged, the character
// animates with the frames it has, and the panel runs on.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EndgameTest.h"
#include "platform/core/Engine.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"

namespace endgame_tests {
namespace {

const std::string kCommon = VORLEN_SOURCE_DIR "/resources/common/";

// The atlas text with the entry of one frame cut out.
std::string withoutFrame(std::string text, const std::string& frame) {
    const size_t start = text.find("<key>" + frame + "</key>");
    const size_t end = text.find("</dict>", start);
    if (start == std::string::npos || end == std::string::npos) return text;
    return text.erase(start, end + std::string("</dict>").size() - start);
}

class DamagedAtlasTest : public EndgameTest {
protected:
    void SetUp() override {
        EndgameTest::SetUp();
        const std::string damaged = folder.file("damaged");
        std::filesystem::create_directories(damaged);
        std::ifstream in(kCommon + "dood-sad.plist");
        std::stringstream text;
        text << in.rdbuf();
        std::ofstream(damaged + "/dood-sad.plist")
            << withoutFrame(withoutFrame(text.str(), "skeleton-walking_sad_5.png"), "skeleton-walking_sad_40.png");
        // The atlas image comes from the bucket, as in the game.
        platform::engine().files().setSearchPaths({damaged, "hd", "common"});
    }
};

TEST_F(DamagedAtlasTest, MissingFramesAreLoggedAndTheRestStillPlay) {
    showPanel(20);
    frames(3 * 60);
    EXPECT_TRUE(log->contains("character frame missing from dood-sad.plist: skeleton-walking_sad_5.png"));
    EXPECT_TRUE(log->contains("character frame missing from dood-sad.plist: skeleton-walking_sad_40.png"));
    ASSERT_NE(character(), nullptr);
    EXPECT_EQ(character()->getImageName(), "skeleton-walking_sad_39.png") << "rests on the last frame it has";
    EXPECT_EQ(panel().getScoreLabel()->getString(), "20");
    EXPECT_EQ(panel().getRatingLabel()->getString(), "THIS LOOKS HARD !");
}

}  // namespace
}  // namespace endgame_tests
