// RuntimeTest.cpp: the engine as start / frame x N / stop on the headless backend, with small
// applications that are not the game and play scripts that span frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/harness/Application.h"
#include "platform/harness/Runtime.h"
#include "support/TempFolder.h"

namespace {

using platform::engine;
using platform::harness::Runtime;
using platform::harness::ScriptOutcome;

// Launches nothing at all.
class EmptyApp : public platform::Application {
public:
    // Succeeds without running a scene, so the engine has to step frames and write a dump with
    // none.
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// One scene; writes down the frame at which each touch and key arrives.
class TinyApp : public platform::Application {
public:
    struct Seen {
        std::vector<std::pair<uint64_t, platform::Vec2>> touches;  // frame count, design position
        std::vector<std::pair<uint64_t, std::string>> keys;
        int updates = 0;
    };
    // The record belongs to the test, because the runtime owns the application; it must outlive
    // the application that writes to it.
    explicit TinyApp(Seen& seen) : seen_(seen) {}
    bool applicationDidFinishLaunching() override {
        auto scene = platform::Scene::create();
        engine().runWithScene(scene);
        // An interval of 0 fires once in each stepped frame, so the count tells stepped frames
        // from those that merely pass.
        scene->schedule([this](float) { ++seen_.updates; }, 0.f, "count");
        auto listener = platform::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](platform::Touch* touch, platform::EventTouch*) {
            // The frame under way is not counted yet: a touch in the very first frame is noted as
            // 0.
            seen_.touches.emplace_back(engine().frameCount(), touch->getLocation());
            return true;
        };
        engine().events().addEventListenerWithFixedPriority(listener);
        return true;
    }
    // Stops stepping while in the background; frames asked for meanwhile still count for the
    // script but leave updates unchanged.
    void applicationDidEnterBackground() override { engine().stopAnimation(); }
    void applicationWillEnterForeground() override { engine().startAnimation(); }
    void onKey(const char* key, bool ctrl) override {
        seen_.keys.emplace_back(engine().frameCount(), std::string(ctrl ? "Ctrl+" : "") + key);
    }

private:
    Seen& seen_;
};

// Keeps what dump and screenshot lines write in memory, as a browser does.
class MemorySink : public platform::harness::ScriptSink {
public:
    bool keepDump(const std::string& name, const std::string& text, std::string&) override {
        dumps[name] = text;
        return true;
    }
    bool keepScreenshot(const std::string& name, const platform::Image& image, std::string&) override {
        shots[name] = image;
        return true;
    }
    std::map<std::string, std::string> dumps;
    std::map<std::string, platform::Image> shots;
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This switch is global to the process, so TearDown turns it back for the tests that
        // follow.
        platform::logging::setQuiet(true);
        std::filesystem::create_directories(folder.file("resources/common"));
        options.headless = true;
        options.size = platform::Size{90, 160};
        options.resources = folder.file("resources");
        options.dataDir = folder.file("data");
        options.seed = 1;
    }
    void TearDown() override {
        // The members below runtime are destroyed before it, and the application and script refer
        // to seen, sink and outcomes, so the runtime is stopped while they still exist.
        if (runtime) runtime->stop();
        platform::logging::setQuiet(false);
    }
    platform::AppDescription describe(std::function<std::unique_ptr<platform::Application>()> make) const {
        platform::AppDescription d;
        d.name = "tiny";
        d.version = "0.1";
        d.windowTitle = "Tiny";
        d.makeApplication = std::move(make);
        return d;
    }
    void start(std::function<std::unique_ptr<platform::Application>()> make) {
        platform::harness::StartFailure failure;
        runtime = Runtime::start(options, describe(std::move(make)), failure);
        ASSERT_NE(runtime, nullptr) << failure.message;
        // Set before a frame has run, so the sink is there when the first dump or screenshot line
        // is reached.
        runtime->script().setSink(&sink);
    }
    void startTiny() {
        start([this] { return std::make_unique<TinyApp>(seen); });
    }
    // Queues `text`; the outcome lands in `outcomes` when its last line has run.
    void run(const std::string& text) {
        // A text that does not parse reports its outcome at once, inside this call; one that
        // parses reports later, from a frame.
        runtime->script().run(text, [this](const ScriptOutcome& o) { outcomes.push_back(o); });
    }
    // Frames until the queued texts are done (or `limit` frames); the number of frames run.
    int framesUntilIdle(int limit = 10000) {
        // Idle is asked before each frame, so a finished script costs no extra one, and a frame
        // that returns false is not counted.
        int n = 0;
        while (!runtime->script().idle() && n < limit && runtime->frame()) ++n;
        return n;
    }

    TempFolder folder;
    platform::harness::Options options;
    std::unique_ptr<Runtime> runtime;
    TinyApp::Seen seen;
    MemorySink sink;
    std::vector<ScriptOutcome> outcomes;
};

TEST_F(RuntimeTest, EmptyApplicationRunsFramesAndStops) {
    start([] { return std::make_unique<EmptyApp>(); });
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(runtime->frame());
    EXPECT_EQ(engine().frameCount(), 5u);
    run("frames 3\ndump empty.json\n");
    // The dump takes no frame of its own, so the three waiting frames are the whole cost.
    EXPECT_EQ(framesUntilIdle(), 3);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_NE(sink.dumps["empty.json"].find("\"scene\": null"), std::string::npos) << sink.dumps["empty.json"];
    EXPECT_EQ(runtime->stop(), 0);
    EXPECT_FALSE(platform::Engine::exists());
    // Leaves TearDown nothing to stop a second time.
    runtime.reset();
}

TEST_F(RuntimeTest, ScriptLinesSpanFramesAndInputArrivesAtTheirFrame) {
    startTiny();
    run("wait 0.5\ntap 45 80\nkey Ctrl+Z\nframes 2\ndump d.json\nscreenshot s.png\n");
    // Nothing runs until frames are asked for.
    EXPECT_EQ(engine().frameCount(), 0u);
    // 30 frames of waiting, two for the tap, one for the key, two more.
    EXPECT_EQ(framesUntilIdle(), 35);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok) << outcomes[0].error;
    ASSERT_EQ(seen.touches.size(), 1u);
    // Frames 0 to 29 are the wait: 0.5 s at 60 frames a second.
    EXPECT_EQ(seen.touches[0].first, 30u);
    // The tap takes frames 30 and 31, for press and release, so the key arrives in 32.
    EXPECT_EQ(seen.keys, (std::vector<std::pair<uint64_t, std::string>>{{32u, "Ctrl+Z"}}));
    EXPECT_EQ(seen.updates, 35);
    EXPECT_NE(sink.dumps["d.json"].find("\"frame\": 35"), std::string::npos);
    EXPECT_EQ(sink.shots["s.png"].width, 90);
    EXPECT_EQ(sink.shots["s.png"].height, 160);
    // Afterwards frames go on without the script.
    EXPECT_TRUE(runtime->frame());
    EXPECT_EQ(seen.updates, 36);
}

TEST_F(RuntimeTest, TextQueuedWhileRunningRunsAfterItInOrder) {
    startTiny();
    run("frames 5\n");
    EXPECT_TRUE(runtime->frame());
    EXPECT_TRUE(runtime->frame());
    run("frames 3\ntap 1 1\n");
    // Three left of the first five, then three of waiting and two for the tap.
    EXPECT_EQ(framesUntilIdle(), 3 + 3 + 2);
    EXPECT_EQ(outcomes.size(), 2u);
    ASSERT_EQ(seen.touches.size(), 1u);
    // 5 + 3 frames have passed when the press arrives, so the second text lost no frame to the
    // change-over.
    EXPECT_EQ(seen.touches[0].first, 8u);
}

TEST_F(RuntimeTest, BadLinesAreReportedAndTheirTextIsDropped) {
    startTiny();
    // A line that does not parse: nothing of that text runs.
    run("frames 2\ntap 10\n");
    // The whole text is checked before its first line runs, so the outcome is here without a
    // frame.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].error, "line 2: tap needs two coordinates X Y: tap 10");
    EXPECT_TRUE(runtime->script().idle());
    // A line that fails while running drops the rest of its text, not the text after it.
    run("frames 2\nbutton nowhere\ntap 5 5\n");
    run("tap 7 7\n");
    framesUntilIdle();
    ASSERT_EQ(outcomes.size(), 3u);
    // A failure while running says "script line"; one found in parsing says just "line".
    EXPECT_EQ(outcomes[1].error, "script line 2: no visible node named 'nowhere': button nowhere");
    EXPECT_TRUE(outcomes[2].ok);
    // The single touch is the one at 7 7, since the tap at 5 5 went with its failed text.
    ASSERT_EQ(seen.touches.size(), 1u);
    // Script positions are window pixels, while the listener is given design units.
    EXPECT_FLOAT_EQ(seen.touches[0].second.x, engine().screen().pixelToDesign({7, 7}).x);
    // A `cell` line needs a board, which this application never reports.
    run("cell 1 1\n");
    framesUntilIdle();
    EXPECT_EQ(outcomes.back().error, "script line 1: no board is on screen: cell 1 1");
}

TEST_F(RuntimeTest, QuitEndsItsTextEarly) {
    startTiny();
    run("frames 2\nquit\nframes 100\n");
    EXPECT_EQ(framesUntilIdle(), 2);
    ASSERT_EQ(outcomes.size(), 1u);
    // Quitting is a normal end: ok stays true and the quit flag tells it from running to the last
    // line.
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_TRUE(outcomes[0].quit);
}

TEST_F(RuntimeTest, BackgroundFramesCountForTheScriptButDoNotStep) {
    startTiny();
    run("background\nframes 10\nforeground\nframes 1\n");
    // The ten frames in the background plus the one after it; the background and foreground lines
    // take none.
    EXPECT_EQ(framesUntilIdle(), 11);
    EXPECT_EQ(seen.updates, 1);
}

TEST_F(RuntimeTest, ScriptFileEndsTheProgramWithItsStatus) {
    struct Case {
        const char* script;
        int frames;
        int status;
    };
    // Finishing and quitting both give status 0, and a line that fails gives 2. The frames up to
    // the failure still count: 3 in the second case, with the last 9 dropped.
    for (const Case c : {Case{"frames 4\n", 4, 0}, Case{"frames 3\nbutton none\nframes 9\n", 3, 2},
                         Case{"frames 2\nquit\nframes 9\n", 2, 0}}) {
        const std::string path = folder.file("play.script");
        std::ofstream(path) << c.script;
        options.script = path;
        // Cleared before the next application is made, or the updates of the earlier cases would
        // add up.
        seen = {};
        startTiny();
        // A script given in the options ends the program with it, which is what ends this loop.
        while (runtime->frame()) {
        }
        EXPECT_EQ(seen.updates, c.frames) << c.script;
        EXPECT_FALSE(runtime->frame()) << "an ended program runs no more frames";
        EXPECT_EQ(runtime->stop(), c.status) << c.script;
        // The old runtime goes before the next pass starts another engine.
        runtime.reset();
    }
}

TEST_F(RuntimeTest, StartRefusesBadInputBeforeAnythingOpens) {
    platform::harness::StartFailure failure;
    options.script = folder.file("missing.script");
    EXPECT_EQ(Runtime::start(options, describe([] { return std::make_unique<EmptyApp>(); }), failure), nullptr);
    EXPECT_EQ(failure.status, 2);
    EXPECT_EQ(failure.message, "cannot read the script " + options.script);
    // The script is read before the engine is made, so a refusal leaves nothing to take down.
    EXPECT_FALSE(platform::Engine::exists());
    // Without this the missing script would be refused again, and the folder check would not be
    // reached.
    options.script.clear();
    options.resources = folder.file("nowhere");
    EXPECT_EQ(Runtime::start(options, describe([] { return std::make_unique<EmptyApp>(); }), failure), nullptr);
    EXPECT_EQ(failure.status, 1);
    EXPECT_NE(failure.message.find("--resources"), std::string::npos);
}

// On a real clock a wait lasts its seconds of frame time, however many frames that takes.
TEST(ScriptRunnerClock, RealClockWaitCountsSecondsNotFrames) {
    // The false selects the real clock, where a wait adds up the seconds handed to afterFrame.
    platform::harness::ScriptRunner runner({}, false);
    bool done = false;
    runner.run("wait 3\n", [&](const ScriptOutcome& o) { done = o.ok; });
    int frames = 0;
    // The cap ends the loop if the wait never does. At a fixed 60 frames a second 3 s would be 180
    // frames, so counting frames would fail here too.
    while (!done && frames < 100) {
        runner.beforeFrame();
        // The wait is found to be over at the start of a frame, and that frame must not be
        // counted: 6 * 0.5 s = 3 s.
        if (done) break;
        runner.afterFrame(0.5f);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
}

}  // namespace
