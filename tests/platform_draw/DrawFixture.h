// DrawFixture.h: a real engine on the headless software backend with a resource folder in a fresh
// temporary directory, helpers that write test images and text files into it, and pixel reads of
// the drawn frame by design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Renderer.h"

namespace platform_draw_tests {

using platform::Color4B;
using platform::Image;
using platform::Size;

// Solid images and images made of solid blocks.
inline Image solidImage(int w, int h, Color4B c) {
    Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

inline void fillBlock(Image& image, int x, int y, int w, int h, Color4B c) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(row) * image.width + col) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

// Runs `start` (a call that brings up SDL video or an OpenGL driver) with the leak checker off:
// the driver keeps what it allocates at start-up and takes it along when it is unloaded, which
// the checker would report as the engine's leak.
template <typename F>
auto withDriverStartUp(F&& start) {
#if defined(__SANITIZE_ADDRESS__)
    const __lsan::ScopedDisabler driverAllocations;
#endif
    return start();
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::logging::setQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlen-draw-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ + "/resources/common");
        start();
    }
    void TearDown() override {
        scene.reset();
        platform::Engine::destroy();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        platform::logging::setQuiet(false);
    }

    // (Re)starts the engine with a running scene; resources written before stay.
    void start(uint32_t seed = 5489u) {
        scene.reset();
        platform::EngineConfig config;
        config.frameSize = frame;
        config.resourceRoot = root_ + "/resources";
        config.writablePath = root_ + "/data";
        config.seed = seed;
        auto backend = platform::createHeadlessBackend(frame);
        ASSERT_NE(backend, nullptr);
        platform::Engine::create(std::move(backend), config);
        scene = platform::Scene::create();
        platform::engine().runWithScene(scene);
    }

    std::string resourcePath(const std::string& name) const { return root_ + "/resources/common/" + name; }

    void writeImage(const std::string& name, const Image& image) {
        ASSERT_TRUE(platform::engine().backend().savePNG(resourcePath(name), image)) << name;
    }

    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(resourcePath(name), std::ios::binary) << text;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::engine().stepFrame(1.f / 60.f);
    }

    // Draws the current frame and reads it back.
    Image draw() {
        platform::engine().drawFrame();
        Image out;
        EXPECT_TRUE(platform::engine().backend().renderer().readPixels(out));
        return out;
    }

    // The pixel covering the design unit square whose lower-left corner is (x, y).
    Color4B at(const Image& image, int x, int y) const {
        const int row = static_cast<int>(frame.height) - 1 - y;
        const uint8_t* p = &image.rgba[(static_cast<size_t>(row) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Size frame{200, 200};
    std::shared_ptr<platform::Scene> scene;
    std::string root_;
};

}  // namespace platform_draw_tests

namespace platform {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace platform
