// ImageFileTest.cpp: PNG files decode straight into an Image with the very pixels SDL_image gives
// (every shipped image is checked); other formats and broken files are refused.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/backend/sdl/SdlImageIO.h"

namespace platform_draw_tests {
namespace {

// What SDL_image makes of a file, as RGBA rows.
bool decodedBySdlImage(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

TEST(ImageFile, EveryShippedPngDecodesAsSdlImageDecodesIt) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VORLEN_SOURCE_DIR "/resources")) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        Image ours, reference;
        ASSERT_TRUE(platform::loadImageFile(path, ours)) << path;
        ASSERT_TRUE(decodedBySdlImage(path, reference)) << path;
        EXPECT_EQ(ours.width, reference.width) << path;
        EXPECT_EQ(ours.height, reference.height) << path;
        EXPECT_TRUE(ours.rgba == reference.rgba) << path << " decodes to other pixels";
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

class ImageFiles : public DrawFixture {};

TEST_F(ImageFiles, OtherFormatsAndBrokenFilesAreRefused) {
    // A BMP: the game ships PNGs only and reads no other format.
    Image image = solidImage(4, 3, {10, 20, 30, 255});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), 4, 3, 32, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string bmp = root_ + "/picture.bmp";
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0);
    SDL_FreeSurface(surface);
    Image back;
    EXPECT_FALSE(platform::loadImageFile(bmp, back));
    EXPECT_TRUE(back.rgba.empty());

    // A PNG cut short after its header, and a file that is no image at all.
    writeImage("whole.png", solidImage(64, 64, kBlue));
    std::ifstream in(resourcePath("whole.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 60u);
    writeText("cut.png", bytes.substr(0, 60));
    writeText("text.png", "this is not an image");
    for (const char* name : {"cut.png", "text.png", "missing.png"}) {
        Image refused;
        EXPECT_FALSE(platform::loadImageFile(resourcePath(name), refused)) << name;
        EXPECT_TRUE(refused.rgba.empty()) << name;
    }
}

}  // namespace
}  // namespace platform_draw_tests
