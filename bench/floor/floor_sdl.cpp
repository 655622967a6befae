// floor_sdl.cpp: the bare SDL floor the game's figures are set against. It draws N blended,
// textured quads with SDL_RenderGeometry at a frame size, on the renderer the game's headless
// mode uses (a software surface, or OpenGL through the offscreen driver, finished each frame),
// and nothing else: no engine, no files, no audio. Its last line has the game's --stats units:
//   floor frames=N quads=Q frame_p50_ms=X frame_p99_ms=X frame_max_ms=X peak_rss_mb=X
// With --frames 1 it is the start-up floor: time the whole run from outside, as for the game.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string renderer = "opengl";
    int width = 540, height = 960;
    int quads = 75;
    int frames = 600;
    // Times the frame area the quads cover together; 1 tiles the frame once.
    double cover = 1.0;
};

const char* const kUsage =
    "usage: floor_sdl [--renderer software|opengl] [--size WxH] [--quads N] [--frames N] [--cover K]\n";

bool parseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--renderer") {
            out.renderer = v;
        } else if (a == "--size") {
            if (std::sscanf(v, "%dx%d", &out.width, &out.height) != 2) return false;
        } else if (a == "--quads") {
            out.quads = std::atoi(v);
        } else if (a == "--frames") {
            out.frames = std::atoi(v);
        } else if (a == "--cover") {
            out.cover = std::atof(v);
        } else {
            return false;
        }
    }
    return (out.renderer == "software" || out.renderer == "opengl") && out.width > 0 && out.height > 0 &&
           out.quads > 0 && out.frames > 0 && out.cover > 0;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// A 64 x 64 disc with a soft edge, so that blending does real work.
SDL_Texture* makeDisc(SDL_Renderer* renderer) {
    constexpr int kSide = 64;
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) / (kSide / 2.0);
            const auto alpha = static_cast<uint32_t>(std::clamp((1.0 - d) * 4.0, 0.0, 1.0) * 255.0);
            pixels[y * kSide + x] = alpha << 24 | 0x3060c0u;  // ARGB
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// N quads on a grid whose cells tile the frame; each quad is scaled so that together they cover
// `cover` frames (quads overlap their neighbours when cover > 1).
void layQuads(const Options& o, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(o.quads * double(o.width) / o.height))));
    const int rows = (o.quads + columns - 1) / columns;
    const float cellW = float(o.width) / columns, cellH = float(o.height) / rows;
    const float scale = static_cast<float>(std::sqrt(o.cover * columns * rows / o.quads));
    const float w = cellW * scale, h = cellH * scale;
    const SDL_Color white{255, 255, 255, 255};
    for (int q = 0; q < o.quads; ++q) {
        const float cx = (q % columns + 0.5f) * cellW, cy = (q / columns + 0.5f) * cellH;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{cx - w / 2, cy - h / 2}, white, {0, 0}});
        vertices.push_back({{cx + w / 2, cy - h / 2}, white, {1, 0}});
        vertices.push_back({{cx + w / 2, cy + h / 2}, white, {1, 1}});
        vertices.push_back({{cx - w / 2, cy + h / 2}, white, {0, 1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*glFinish)() = nullptr;
    if (o.renderer == "software") {
        surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            window = SDL_CreateWindow("floor", 0, 0, o.width, o.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        }
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        // Offscreen, nothing else waits for the driver to draw the frame.
        if (renderer) glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    SDL_Texture* disc = renderer ? makeDisc(renderer) : nullptr;
    if (!disc) {
        std::fprintf(stderr, "floor_sdl: no %s renderer: %s\n", o.renderer.c_str(), SDL_GetError());
        return 1;
    }

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<double> frameMs;
    for (int frame = 0; frame < o.frames; ++frame) {
        const auto start = Clock::now();
        vertices.clear();
        indices.clear();
        layQuads(o, vertices, indices);
        SDL_SetRenderDrawColor(renderer, 247, 247, 247, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, disc, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
        if (glFinish) glFinish();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double frameMax = frameMs.size() > 1 ? *std::max_element(frameMs.begin() + 1, frameMs.end()) : 0.0;
    std::printf("floor frames=%d quads=%d frame_p50_ms=%.3f frame_p99_ms=%.3f frame_max_ms=%.3f peak_rss_mb=%.1f\n",
                o.frames, o.quads, percentile(frameMs, 50), percentile(frameMs, 99), frameMax, peakRssMb());

    SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
