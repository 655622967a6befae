// WebImageIO.cpp: stb_image decodes to four channels, so rows copy straight into an Image.
#include "platform/backend/web/WebImageIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

namespace {

// Guards the PNG writer, which gets only a pointer and a row stride and would read past a short
// buffer. A 2x3 image must hold exactly 24 bytes. The casts come first so that the product is
// formed in size_t rather than int.
bool consistent(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

// Callback for the PNG writer: context is the std::string whose address encodePng passes, and the
// bytes go on its end.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool loadImageWithStb(const std::string& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every file to RGBA; channels receives the file's own count and
    // is not used. On failure out keeps its old contents.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

std::string encodePng(const Image& image) {
    if (!consistent(image)) {
        log("cannot encode a PNG: the image is %dx%d but holds %zu bytes", image.width, image.height,
            image.rgba.size());
        return {};
    }
    std::string bytes;
    stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return bytes;
}

bool savePngWithStb(const std::string& path, const Image& image) {
    const std::string bytes = encodePng(image);
    if (bytes.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands before ok so that the file is closed even after a short write; it also
    // flushes, so a failure there makes the save fail.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) log("cannot save %s: %s", path.c_str(), std::strerror(errno));
    return ok;
}

}  // namespace platform
