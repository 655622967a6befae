// ResizeIcon.cpp: the web app's smaller icon from the game's own: resize-icon IN.png SIZE OUT.png.
// Built by the browser build for Node (its files are the machine's files).
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: resize-icon IN.png SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    int w = 0, h = 0, channels = 0;
    unsigned char* in = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!in || size <= 0 || size > 4096) {
        std::fprintf(stderr, "resize-icon: cannot read %s or bad size %s\n", argv[1], argv[2]);
        return 1;
    }
    std::vector<unsigned char> out(static_cast<size_t>(size) * size * 4);
    // Alpha-weighted, so the transparent corners do not darken the edge.
    const int ok = stbir_resize_uint8_srgb(in, w, h, 0, out.data(), size, size, 0, 4, 3, 0);
    stbi_image_free(in);
    if (!ok || !stbi_write_png(argv[3], size, size, 4, out.data(), size * 4)) {
        std::fprintf(stderr, "resize-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
