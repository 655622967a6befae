// AudioTest.cpp: the audio front end on the headless engine: its trace lines, what it keeps, and
// missing files and out-of-range volumes.
#include <gtest/gtest.h>

#include <functional>

#include "DrawFixture.h"
#include "platform/audio/Audio.h"

namespace platform_draw_tests {
namespace {

class AudioTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // Three bytes of text are enough here: the tests depend on the names being found, not on
        // sound being decoded.
        writeText("song.mp3", "ID3");
        writeText("drop.mp3", "ID3");
        platform::logging::setTracing(true);
    }
    // The tracing switch is global and outlives the engine, so leaving it on would add trace lines
    // to the logs of later tests.
    void TearDown() override {
        platform::logging::setTracing(false);
        DrawFixture::TearDown();
    }
    platform::Audio& audio() { return platform::engine().audio(); }
};

TEST_F(AudioTest, EveryCallWritesItsTraceLine) {
    const struct {
        std::function<void(platform::Audio&)> call;
        const char* line;
    } cases[] = {
        {[](platform::Audio& a) { a.playBackgroundMusic("song.mp3", true); }, "audio> music song.mp3 loop"},
        {[](platform::Audio& a) { a.playBackgroundMusic("song.mp3", false); }, "audio> music song.mp3 once"},
        {[](platform::Audio& a) { a.playEffect("drop.mp3"); }, "audio> effect drop.mp3"},
        {[](platform::Audio& a) { a.pauseBackgroundMusic(); }, "audio> pause"},
        {[](platform::Audio& a) { a.resumeBackgroundMusic(); }, "audio> resume"},
        {[](platform::Audio& a) { a.setBackgroundMusicVolume(0.25f); }, "audio> music-volume 0.25"},
        {[](platform::Audio& a) { a.setBackgroundMusicVolume(1.f); }, "audio> music-volume 1"},
        {[](platform::Audio& a) { a.setEffectsVolume(0.f); }, "audio> effect-volume 0"},
        {[](platform::Audio& a) { a.setEffectsVolume(0.5f); }, "audio> effect-volume 0.5"},
    };
    for (const auto& c : cases) {
        // A new capture per case makes the comparison exact: one call, one line. The engine is
        // shared by all the cases, so pause and resume act on the song started in the second case.
        platform::LogCapture log;
        c.call(audio());
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(AudioTest, KeepsWhatIsPlaying) {
    audio().playBackgroundMusic("song.mp3", true);
    EXPECT_EQ(audio().currentMusic(), "song.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    audio().pauseBackgroundMusic();
    EXPECT_TRUE(audio().isMusicPaused());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isMusicPaused());
    audio().stopBackgroundMusic();
    EXPECT_EQ(audio().currentMusic(), "");
    audio().setEffectsVolume(0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.3f);
}

TEST_F(AudioTest, MissingFileIsTracedAndLoggedAndPlaysNothing) {
    // Music is started first so that the last check means something: a failed start also ends the
    // song that was playing.
    audio().playBackgroundMusic("song.mp3", true);
    platform::LogCapture log;
    audio().playBackgroundMusic("gone.mp3", false);
    audio().playEffect("gone.mp3");
    EXPECT_TRUE(log.contains("audio> music gone.mp3 once"));
    EXPECT_TRUE(log.contains("audio> effect gone.mp3"));
    // The music call and the effect call both miss the same file, yet it is reported once.
    EXPECT_EQ(log.count("resource not found: gone.mp3"), 1u) << testing::PrintToString(log.lines());
    EXPECT_EQ(audio().currentMusic(), "");
}

TEST_F(AudioTest, VolumesOutsideTheRangeAreClampedAndLogged) {
    platform::LogCapture log;
    audio().setBackgroundMusicVolume(1.5f);
    audio().setEffectsVolume(-2.f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.f);
    // The trace keeps the value as asked for, 1.5, while the getter gives the clamped 1.
    EXPECT_TRUE(log.contains("audio> music-volume 1.5"));
    EXPECT_TRUE(log.contains("audio: music volume 1.5 is outside 0..1, using 1"));
    EXPECT_TRUE(log.contains("audio: effect volume -2 is outside 0..1, using 0"));
}

TEST_F(AudioTest, NoTraceLinesWhileTracingIsOff) {
    platform::logging::setTracing(false);
    platform::LogCapture log;
    audio().playBackgroundMusic("song.mp3", true);
    audio().playEffect("drop.mp3");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace platform_draw_tests
