// SdlImageIO.cpp: PNG files are read and written with libpng, decoding straight into the Image's
// rows. Every image the game ships is a PNG, so no other format is read (and no image library with
// its JPEG, TIFF and WebP decoders is needed).
#include "platform/backend/sdl/SdlImageIO.h"

#include <png.h>

#include "platform/core/Log.h"

namespace platform {

// The one copy of the pixels is the Image's own: no decoded surface, no converted one beside it.
// False, touching nothing, when the file is not a PNG or not a whole one.
bool loadImageFile(const std::string& path, Image& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return false;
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
