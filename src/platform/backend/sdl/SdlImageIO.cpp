// SdlImageIO.cpp: PNG files are read and written with libpng, decoding straight into the Image's
// rows; any other format goes through SDL_image, loaded the first time such a file comes, its
// surface converted to RGBA32 and copied.
#include "platform/backend/sdl/SdlImageIO.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

#include "platform/backend/sdl/SharedLibrary.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// The one copy of the pixels is the Image's own: no decoded surface, no converted one beside it.
// False, touching nothing, when the file is not a PNG or not a whole one.
bool loadPng(const std::string& path, Image& out, bool& isPng) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    isPng = png_image_begin_read_from_file(&png, path.c_str()) != 0;
    if (!isPng) return false;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba = std::move(rgba);
    return true;
}

// SDL_image's loader, or null (logged once) when the library cannot be had.
decltype(&IMG_Load) sdlImageLoader() {
    static decltype(&IMG_Load) load = [] {
        static SharedLibrary library("libSDL2_image-2.0.so.0");
        decltype(&IMG_Load) found = nullptr;
        library.find("IMG_Load", found);
        return library.ok("images") ? found : nullptr;
    }();
    return load;
}

bool loadOtherFormat(const std::string& path, Image& out) {
    const auto load = sdlImageLoader();
    SDL_Surface* loaded = load ? load(path.c_str()) : nullptr;
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    out.rgba.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + row * y,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(rgba->pitch) * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

bool loadImageFile(const std::string& path, Image& out) {
    bool isPng = false;
    if (loadPng(path, out, isPng)) return true;
    return !isPng && loadOtherFormat(path, out);
}

bool savePngFile(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        log("cannot save %s: the image is %dx%d but holds %zu bytes", path.c_str(), image.width, image.height,
            image.rgba.size());
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        log("cannot save %s: %s", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace platform
