// SdlBackendTest.cpp: the desktop backend on SDL's offscreen video and dummy audio drivers: window
// and renderer creation, frames drawn through the window's frame texture, input translation,
// and the SDL2_mixer device.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "DrawFixture.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/draw/Layer.h"
#include "platform/draw/Renderer.h"

namespace platform_draw_tests {
namespace {

using platform::InputEvent;

// A short mono 16-bit PCM WAV file of silence.
void writeWav(const std::string& path) {
    // 4410 samples at 44100 a second last 0.1 s and take 8820 bytes at two bytes each.
    const uint32_t samples = 4410, rate = 44100, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory, which gives the order WAV uses on a
    // little-endian host.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field: 36 further header bytes plus the
    // samples, 8856 here.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long, and its fields must agree: PCM, one channel, the rate,
    // 88200 bytes a second, 2 bytes per sample frame, 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

class SdlBackendTest : public DrawFixture {
protected:
    void SetUp() override {
        // The two driver variables set after this must be in place before open(), because SDL
        // reads them when its video and audio start.
        DrawFixture::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // The backend closes while its drivers are still named and before the base fixture is
        // taken down. In a test that moved it into the engine this pointer is already null and the
        // reset does nothing.
        backend.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
        DrawFixture::TearDown();
    }
    // Opens the 80 x 120 portrait window for which the coordinates in the tests are worked out.
    void open(const std::string& renderer = "software") {
        platform::SdlOptions options;
        options.window = Size{80, 120};
        options.renderer = renderer;
        options.title = "Vorlen test";
        backend = withDriverStartUp([&] { return platform::createSdlBackend(options); });
        ASSERT_NE(backend, nullptr);
    }
    // The next translated event after pushing `e`. SDL ends a polling round at a marker it
    // queues when it pumps, so an event pushed after that marker shows in the next round.
    InputEvent push(SDL_Event e) {
        // SDL copies the event into its queue, so callers may change and reuse theirs. A result of
        // 1 means it was queued and not filtered out.
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        InputEvent out;
        EXPECT_TRUE(poll(out));
        return out;
    }
    // The second round runs only if the first gave nothing, so true takes a single event and
    // leaves later ones queued, while false means that two rounds in a row were empty.
    bool poll(InputEvent& out) { return backend->pollEvent(out) || backend->pollEvent(out); }
    // The test's one window.
    static SDL_Window* sdlWindow() {
        // SDL window ids start at 1, and an id without a window gives null, so the scan ends at
        // the first live one.
        for (Uint32 id = 1; id < 1000; ++id) {
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        }
        return nullptr;
    }
    std::unique_ptr<platform::Backend> backend;
};

TEST_F(SdlBackendTest, OpensAWindowWithTheAskedRenderer) {
    open();
    EXPECT_STREQ(backend->name(), "sdl");
    EXPECT_FALSE(backend->isHeadless());
    EXPECT_STREQ(backend->renderer().name(), "software");
    EXPECT_EQ(backend->renderer().outputSize(), Size(80, 120));
    EXPECT_EQ(backend->frameSize(), Size(80, 120));  // a portrait window is its own frame
    const double t = backend->now();
    backend->waitFrame(1.0 / 60.0);
    EXPECT_GT(backend->now(), t);
}

TEST_F(SdlBackendTest, FrameDrawnInTheWindowCanBeReadBack) {
    open();
    platform::EngineConfig config;
    config.frameSize = {80, 120};
    config.resourceRoot = root_ + "/resources";
    config.writablePath = root_ + "/data";
    // The engine owns the backend from here on and the member is null, so the rest of the test
    // reaches it through platform::engine().backend().
    platform::Engine::create(std::move(backend), config);
    scene = platform::Scene::create();
    platform::engine().runWithScene(scene);
    withDriverStartUp([] {  // the driver finishes setting itself up on the first frame
        platform::engine().drawFrame();
        return true;
    });
    // Covers the left 40 of 80 columns, which puts the colour edge between the points at x 38 and
    // x 42 read below.
    auto layer = platform::LayerColor::create({255, 0, 0, 255}, 40, 120);
    scene->addChild(layer);
    // At the frame's own size, twice as large, and pillarboxed: always read back at the frame's size.
    for (const Size window : {Size(80, 120), Size(160, 240), Size(300, 120)}) {
        SDL_SetWindowSize(sdlWindow(), static_cast<int>(window.width), static_cast<int>(window.height));
        InputEvent ignored;
        // Drains the queue so that the backend has handled the resize before the next frame is
        // drawn.
        while (platform::engine().backend().pollEvent(ignored)) {
        }
        platform::engine().drawFrame();
        Image image;
        ASSERT_TRUE(platform::engine().backend().renderer().readPixels(image));
        ASSERT_EQ(image.width, 80);
        ASSERT_EQ(image.height, 120);
        const auto pixel = [&](int x, int y) {
            // Four bytes a pixel, row after row: (38, 118) starts at (118 * 80 + 38) * 4 = 37912
            // of 38400 bytes.
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 80 + x) * 4];
            return Color4B{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(pixel(10, 10), kRed) << window.width;
        EXPECT_EQ(pixel(38, 118), kRed) << window.width;
        EXPECT_EQ(pixel(42, 10), kBlack) << window.width;
    }
}

TEST_F(SdlBackendTest, AWindowOfAnotherShapeFitsTheFrameAndItsBarsTakeNoTouch) {
    open();
    EXPECT_EQ(backend->frameSize(), Size(80, 120));
    // The bars are (240 - 80) / 2 = 80 wide on each side, so the frame lies from x 80 up to 160 in
    // the window.
    SDL_SetWindowSize(sdlWindow(), 240, 120);  // landscape: the frame fits 80 x 120 in the middle
    InputEvent out;
    // The resize has to be taken in before the touches, or they would be placed by the old window
    // shape.
    while (backend->pollEvent(out)) {
    }
    EXPECT_EQ(backend->drawableSize(), Size(240, 120));
    EXPECT_EQ(backend->frameSize(), Size(80, 120));  // chosen once, at the start
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;  // the left bar
    e.button.y = 60;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;  // and its end: nothing began, so nothing ends
    SDL_PushEvent(&e);
    // Neither half may come through: an end without a beginning would leave the receiver with a
    // touch it never saw start.
    EXPECT_FALSE(poll(out));
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 130;
    e.button.y = 90;
    InputEvent got = push(e);
    EXPECT_EQ(got.type, InputEvent::Type::TouchDown);
    // 130 in the window less the 80 of the left bar.
    EXPECT_EQ(got.x, 50);
    EXPECT_EQ(got.y, 90);
    e.type = SDL_MOUSEBUTTONUP;  // a touch that began on the frame is followed onto a bar
    e.button.x = 230;
    got = push(e);
    EXPECT_EQ(got.type, InputEvent::Type::TouchUp);
    // 230 - 80 = 150 lies beyond the frame's width of 80: a followed touch keeps its true position
    // and is not clamped to the edge.
    EXPECT_EQ(got.x, 150);
}

// SDL_OpenURL hands the address to the desktop's opener: here a stand-in that writes it down.
TEST_F(SdlBackendTest, OpensAWebAddressThroughTheDesktopsOpener) {
    open();
    const std::string bin = root_ + "/bin", seen = root_ + "/opened.txt";
    std::filesystem::create_directories(bin);
    // The script writes to a .part file and then renames it, so the loop below cannot read half an
    // address. The temporary stream closes at the end of this statement, so the script is complete
    // before it is run.
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > " << seen << ".part && mv " << seen << ".part "
                                     << seen << "\n";
    // The opener must be executable to be found and run through PATH, where its folder is put
    // first.
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + path).c_str(), 1);
    // The & and the %20 would be cut or changed if the address passed through a shell unquoted or
    // were escaped a second time.
    const std::string url = "https://vorlen.test/share?text=a%20b&x=1";
    EXPECT_TRUE(backend->openUrl(url));
    ::setenv("PATH", path.c_str(), 1);
    std::string got;
    // The opener runs as a process of its own and may finish after openUrl returns, so the file is
    // looked for up to 500 times, 10 ms apart: about 5 s.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        std::ifstream(seen) >> got;
        if (got.empty()) SDL_Delay(10);
    }
    EXPECT_EQ(got, url);
}

TEST_F(SdlBackendTest, UnavailableRendererOrDisplayIsRefusedWithAReason) {
    platform::LogCapture log;
    platform::SdlOptions options;
    options.window = Size{80, 120};
    options.renderer = "vulkan";
    EXPECT_EQ(withDriverStartUp([&] { return platform::createSdlBackend(options); }), nullptr);
    EXPECT_TRUE(log.contains("window: the renderer \"vulkan\" is not available"))
        << testing::PrintToString(log.lines());
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    options.renderer = "";
    EXPECT_EQ(platform::createSdlBackend(options), nullptr);
    EXPECT_TRUE(log.contains("run with --headless")) << testing::PrintToString(log.lines());
}

TEST_F(SdlBackendTest, MouseFingersAndKeysBecomeInputEvents) {
    open();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    InputEvent got = push(e);
    EXPECT_EQ(got.type, InputEvent::Type::TouchDown);
    EXPECT_EQ(got.id, 0);
    EXPECT_EQ(got.x, 30);
    EXPECT_EQ(got.y, 40);

    // SDL_Event is a union, so it is cleared between kinds; bytes left from the button event would
    // otherwise be read as motion fields.
    e = {};
    e.type = SDL_MOUSEMOTION;
    // A held button makes this a drag; motion without one is dropped as hovering.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 31;
    e.motion.y = 41;
    EXPECT_EQ(push(e).type, InputEvent::Type::TouchMove);

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 5;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    EXPECT_EQ(push(e).type, InputEvent::Type::TouchDown);
    // Only the type changes, so the finger's id and place stay those of its press.
    e.type = SDL_FINGERUP;
    got = push(e);
    EXPECT_EQ(got.type, InputEvent::Type::TouchUp);
    // Finger 5 arrives as 6: ids move up by one because the mouse has 0.
    EXPECT_EQ(got.id, 6);
    // Finger positions are fractions of the window: 0.5 * 80 = 40 and 0.25 * 120 = 30.
    EXPECT_EQ(got.x, 40);
    EXPECT_EQ(got.y, 30);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_u;
    e.key.keysym.mod = KMOD_LCTRL;
    got = push(e);
    EXPECT_EQ(got.type, InputEvent::Type::Key);
    EXPECT_EQ(got.key, "U");
    EXPECT_TRUE(got.ctrl);

    e = {};
    e.type = SDL_QUIT;
    EXPECT_EQ(push(e).type, InputEvent::Type::Quit);
}

TEST_F(SdlBackendTest, CopiesAndMovesWithoutAButtonAreDropped) {
    open();
    SDL_Event dropped[3] = {};
    dropped[0].type = SDL_MOUSEBUTTONDOWN;  // SDL's mouse copy of a finger
    dropped[0].button.which = SDL_TOUCH_MOUSEID;
    // The left button is set as in a real press, so the touch source is what rules this event out.
    dropped[0].button.button = SDL_BUTTON_LEFT;
    dropped[1].type = SDL_MOUSEMOTION;  // hovering, no button held
    dropped[2].type = SDL_KEYDOWN;      // auto-repeat
    dropped[2].key.repeat = 1;
    dropped[2].key.keysym.sym = SDLK_n;
    for (SDL_Event& e : dropped) SDL_PushEvent(&e);
    InputEvent out;
    EXPECT_FALSE(poll(out));
}

TEST_F(SdlBackendTest, MinimiseAndRestoreReportEachChangeOnce) {
    open();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_EQ(push(e).type, InputEvent::Type::Background);
    SDL_Event app{};
    app.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&app);  // the same change again
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    // push returns the first event to come through, so a repeated Background would show up here in
    // place of Foreground.
    EXPECT_EQ(push(e).type, InputEvent::Type::Foreground);
    InputEvent out;
    EXPECT_FALSE(poll(out));
}

TEST_F(SdlBackendTest, MixerPlaysFilesAndNamesThoseItCannot) {
    open();
    const std::string wav = root_ + "/tick.wav";
    writeWav(wav);
    platform::AudioDevice& audio = backend->audioDevice();
    EXPECT_TRUE(audio.playEffect(wav));
    EXPECT_TRUE(audio.playEffect(wav));
    EXPECT_TRUE(audio.playMusic(wav, true));
    // The volume, pause and stop calls are not checked for a result; the test asks no more than
    // that they run on the dummy device.
    audio.setMusicVolume(0.5f);
    audio.setEffectVolume(0.25f);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic();
    platform::LogCapture log;
    EXPECT_FALSE(audio.playEffect(root_ + "/none.wav"));
    EXPECT_FALSE(audio.playMusic(root_ + "/none.mp3", false));
    EXPECT_TRUE(log.contains("audio: cannot play effect " + root_ + "/none.wav"));
    EXPECT_TRUE(log.contains("audio: cannot play music " + root_ + "/none.mp3"));
}

// The file goes once loaded: playing it then proves it comes from memory, and playing it after
// the last handle went proves the memory went too.
TEST_F(SdlBackendTest, LoadedMusicPlaysWithoutItsFileWhileAHandleOrItsPlayingKeepsIt) {
    open();
    const std::string wav = root_ + "/end.wav";
    writeWav(wav);
    platform::AudioDevice& audio = backend->audioDevice();
    auto loaded = audio.loadMusic(wav);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(audio.loadMusic(wav), loaded) << "a second load of a held file is the same sound";
    std::filesystem::remove(wav);
    EXPECT_TRUE(audio.playMusic(wav, false));
    EXPECT_TRUE(audio.playMusic(wav, true)) << "played again from the start";
    loaded.reset();
    // The request finds the sound through the one now playing, so the device must take its new
    // hold before it drops the old one; the file is no longer there to fall back on.
    EXPECT_TRUE(audio.playMusic(wav, false)) << "the playing sound keeps itself";
    // Stopping drops the last hold, so the next play has to go to the missing file and fails.
    audio.stopMusic();
    platform::LogCapture log;
    EXPECT_FALSE(audio.playMusic(wav, false));
    EXPECT_TRUE(log.contains("audio: cannot play music " + wav));
    EXPECT_EQ(audio.loadMusic(wav), nullptr);
    EXPECT_TRUE(log.contains("audio: cannot load music " + wav));
}

}  // namespace
}  // namespace platform_draw_tests
