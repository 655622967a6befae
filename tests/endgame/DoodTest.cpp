// DoodTest.cpp: the walking characters as the end panel runs them: frames shown, the frame they
// rest on, and frame lists shared through the cache.
#include <cstdio>
#include <set>

#include "EndgameTest.h"
#include "endgame/DoodCharacter.h"
#include "platform/core/Engine.h"
#include "platform/draw/Sprite.h"

namespace endgame_tests {
namespace {

// Runs the three walking characters on an end panel and checks the frames they show by number. A
// table row gives the score that brings a character up and the layout of its frames; frameNumber()
// turns an image name back into a number, and sampleFrames() collects these numbers while it steps
// the engine. The tests reason about that list, so showPanel() has to come before any sampling.
// The last test puts up a second panel to see that both characters draw on the same cached frames.
struct DoodCase {
    int score;
    const char* character;
    const char* atlas;
    const char* pattern;  // frame name with the frame number as %d
    int lastWalk, firstAction, lastAction, unused;
};

// Each row splits the numbers into the walk, a gap of one and the closing animation: DoodSad walks
// on 0 to 29, skips 30 and closes on 31 to 40, while DoodCrazy walks on 0 to 28 and skips 29.
const DoodCase kDoods[] = {
    {42, "DoodSad", "dood-sad.plist", "skeleton-walking_sad_%d.png", 29, 31, 40, 30},
    {85, "DoodHappy", "dood-happy.plist", "skeleton-walking_oh_yeah_%d.png", 29, 31, 58, 30},
    {100, "DoodCrazy", "dood-crazy.plist", "skeleton-walking_crazy_happy_%d.png", 28, 30, 62, 29},
};

// The frame number in a frame name of `pattern`, or -1 for another name.
int frameNumber(const DoodCase& c, const std::string& name) {
    // The search runs one past the last closing frame, so for DoodSad a stray frame 41 comes back
    // as 41 and not as -1.
    for (int i = 0; i <= c.lastAction + 1; ++i) {
        char expected[128];
        std::snprintf(expected, sizeof expected, c.pattern, i);
        if (name == expected) return i;
    }
    return -1;
}

// Walk (0.8 s) and the longest closing animation (2.64 s), with room to spare.
constexpr int kAnimationFrames = 5 * 60;

class DoodTest : public EndgameTest, public ::testing::WithParamInterface<DoodCase> {
protected:
    // The frame numbers shown, one sample a frame, through the walk and the closing animation.
    std::vector<int> sampleFrames() {
        std::vector<int> shown;
        for (int i = 0; i < kAnimationFrames; ++i) {
            frames(1);
            const std::string& name = character()->getImageName();
            // The image name is empty until the walk starts; those samples are dropped, so the
            // list can be shorter than the 300 frames stepped.
            if (!name.empty()) shown.push_back(frameNumber(GetParam(), name));
        }
        return shown;
    }
};

TEST_P(DoodTest, WalksInStopsAndNeverShowsTheUnusedFrame) {
    const DoodCase& c = GetParam();
    showPanel(c.score);
    ASSERT_NE(character(), nullptr);
    EXPECT_EQ(character()->className(), c.character);
    EXPECT_EQ(character()->getImageName(), "") << "nothing shows before the walk";
    const std::vector<int> shown = sampleFrames();
    ASSERT_FALSE(shown.empty());

    EXPECT_EQ(std::count(shown.begin(), shown.end(), -1), 0) << "only the variant's own frames";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), c.unused), 0) << "frame " << c.unused << " is never shown";
    // Repeats are fine here, since a frame can stay up for several samples; only a drop in the
    // number fails.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the walk, then the closing animation, no return";
    EXPECT_EQ(shown.front(), 0);
    const auto firstAction = std::find(shown.begin(), shown.end(), c.firstAction);
    ASSERT_NE(firstAction, shown.end()) << "the closing animation starts on its first frame";
    EXPECT_LT(*(firstAction - 1), c.lastWalk) << "the walk is stopped when the move ends, before its last frame";
    // The set folds repeated samples together, so its size counts distinct frames: 40 - 31 + 1 =
    // 10 for DoodSad.
    const std::set<int> actionFrames(firstAction, shown.end());
    EXPECT_EQ(actionFrames.size(), static_cast<size_t>(c.lastAction - c.firstAction + 1))
        << "every closing frame is shown";
}

TEST_P(DoodTest, RestsOnTheLastClosingFrameWhereTheWalkEnded) {
    const DoodCase& c = GetParam();
    showPanel(c.score);
    sampleFrames();
    EXPECT_EQ(frameNumber(c, character()->getImageName()), c.lastAction);
    EXPECT_EQ(character()->getNumberOfRunningActions(), 0u);
    const platform::Size size = contentSize();
    EXPECT_FLOAT_EQ(character()->getPosition().x, 0.15f * size.width);
    EXPECT_FLOAT_EQ(character()->getPosition().y, 0.18f * size.height);
    EXPECT_FLOAT_EQ(character()->getScale(), 0.5f);
    frames(120);
    EXPECT_EQ(frameNumber(c, character()->getImageName()), c.lastAction) << "and stays there";
}

TEST_P(DoodTest, ASecondCharacterBuildsItsOwnListsFromTheCachedFrames) {
    const DoodCase& c = GetParam();
    showPanel(c.score);
    const auto* first = dynamic_cast<endgame::DoodCharacter*>(character());
    ASSERT_NE(first, nullptr);
    // Copies, because the first panel is removed below while its character's lists are still
    // needed for comparison.
    const auto firstWalk = first->walkFrames();
    const auto firstAction = first->actionFrames();
    EXPECT_EQ(firstWalk.size(), static_cast<size_t>(c.lastWalk + 1));
    EXPECT_EQ(firstAction.size(), static_cast<size_t>(c.lastAction - c.firstAction + 1));
    const size_t cached = platform::engine().spriteFrames().size();
    EXPECT_TRUE(platform::engine().spriteFrames().isLoaded(c.atlas));
    frames(kAnimationFrames);
    removePanel();

    // The next game over: a fresh panel with a character of the same variant.
    showPanel(c.score);
    const auto* second = dynamic_cast<endgame::DoodCharacter*>(character());
    ASSERT_NE(second, nullptr);
    // An unchanged count means that the second panel added no frames to the cache.
    EXPECT_EQ(platform::engine().spriteFrames().size(), cached);
    EXPECT_EQ(second->walkFrames(), firstWalk) << "the very frames the cache holds, not a reload";
    EXPECT_EQ(second->actionFrames(), firstAction);
    for (const auto& frame : second->walkFrames())
        EXPECT_EQ(frame, platform::engine().spriteFrames().getSpriteFrameByName(frame->name));
    const std::vector<int> shown = sampleFrames();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.lastAction) << "the second one animates on its own";
}

// Googletest needs these name suffixes to be unique, which the character names are.
INSTANTIATE_TEST_SUITE_P(Characters, DoodTest, ::testing::ValuesIn(kDoods),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
}  // namespace endgame_tests
