// SdlRenderer.cpp: textures from RGBA pixels, triangles through SDL_RenderGeometryRaw straight from
// our vertex array, and blend functions mapped to SDL blend modes.
#include "platform/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/sdl/SdlTexture.h"
#include "platform/backend/sdl/SoftwareTriangles.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Draws frames through one SDL_Renderer, either straight to its output or, when windowed, into a
// frame texture that is then copied into the window. A frame is beginFrame, then the drawTriangles
// calls, then endFrame; a windowed frame can still be read back afterwards because the texture
// keeps it. A draw checks who owns the texture, picks a blend mode, splits the triangles into
// opaque and blended runs where that is allowed, and hands the runs to SDL in order. The fit ties
// the steps together: it gives the frame texture its size, the drawing its scale and the picture
// its place in the window.
static_assert(sizeof(SDL_Color) == 4 && offsetof(Vertex, r) == 2 * sizeof(float) &&
                  offsetof(Vertex, u) == 2 * sizeof(float) + sizeof(SDL_Color),
              "Vertex must interleave position, colour and texture coordinates as SDL reads them");

// On false `out` is left unset, so the result must be tested before the factor is used.
bool toFactor(uint32_t gl, SDL_BlendFactor& out) {
    switch (gl) {
        case blend::ZERO: out = SDL_BLENDFACTOR_ZERO; return true;
        case blend::ONE: out = SDL_BLENDFACTOR_ONE; return true;
        case blend::SRC_ALPHA: out = SDL_BLENDFACTOR_SRC_ALPHA; return true;
        case blend::ONE_MINUS_SRC_ALPHA: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA; return true;
        default: return false;
    }
}

// Colour and alpha share the same factors and are added: (ONE, ONE_MINUS_SRC_ALPHA) gives src +
// dst * (1 - src alpha) in all four channels. One unmapped factor makes the whole mode invalid.
SDL_BlendMode composed(BlendFunc blend) {
    SDL_BlendFactor src, dst;
    if (!toFactor(blend.src, src) || !toFactor(blend.dst, dst)) return SDL_BLENDMODE_INVALID;
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

// The software renderer knows only SDL's fixed modes; probing on a scrap texture tells.
bool probeCustomBlend(SDL_Renderer* renderer) {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    // SDL refuses a blend mode the driver cannot do when it is set on a texture, so nothing has to
    // be drawn to find out.
    const bool ok = SDL_SetTextureBlendMode(probe, composed(BlendFunc::alphaPremultiplied())) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

// An alpha blend of a source whose alpha is 255 everywhere leaves nothing of the destination, so
// drawing it unblended gives the same pixels.
bool blendsByAlpha(BlendFunc blend) {
    return blend == BlendFunc::alphaNonPremultiplied() || blend == BlendFunc::alphaPremultiplied();
}

// Reads exactly three indices from `first`; the caller makes sure they exist.
bool opaqueTriangle(const Vertex* vertices, const int* first) {
    return vertices[first[0]].a == 255 && vertices[first[1]].a == 255 && vertices[first[2]].a == 255;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Renderer* renderer, Size frame, bool windowed) {
    // The object owns `renderer` from here on, so the early return below destroys it too.
    std::unique_ptr<SdlRenderer> out(new SdlRenderer(renderer, frame, nullptr));
    if (windowed) {
        const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
        if (!out->makeTarget(w, h)) return nullptr;
        // One drawable pixel per frame unit until setFit says otherwise, which makes the first
        // scale 1.
        out->fit_ = {0, 0, w, h};
    }
    return out;
}

bool SdlRenderer::makeTarget(int w, int h) {
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        log("renderer: cannot make a %dx%d frame texture: %s", w, h, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    // A screenshot of a scaled frame, and the last frame shown in a resized window's new fit.
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    if (target_) SDL_DestroyTexture(target_);
    target_ = target;
    targetW_ = w;
    targetH_ = h;
    return true;
}

void SdlRenderer::setFit(const PixelRect& fit) {
    if (!target_ || fit.w <= 0 || fit.h <= 0) return;
    fit_ = fit;
}

SDL_Renderer* SdlRenderer::openForWindow(SDL_Window* window, const std::string& driver, std::string& error) {
    // Override priority beats a driver set in the environment. The hint is global to the process,
    // so it is reset right after the renderer is made.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const Uint32 flags = driver == "software" ? SDL_RENDERER_SOFTWARE : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // The hint is only a wish, and SDL may settle for another driver; comparing names turns that
    // into a failure the caller can act on.
    if (!driver.empty() && (SDL_GetRendererInfo(renderer, &info) != 0 || driver != info.name)) {
        error = "SDL offered \"" + std::string(info.name) + "\" instead";
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size frame, SDL_Texture* target)
    : renderer_(renderer), frame_(frame), target_(target), token_(std::make_shared<int>(0)) {
    SDL_RendererInfo info;
    name_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "sdl";
    customBlend_ = probeCustomBlend(renderer_);
    // The software blitter copies unblended pixels many times faster than it blends them, and a
    // GPU need not read back the pixels an opaque run hides.
    opaqueUnblended_ = true;
    if (name_ != "software") {
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
}

SdlRenderer::~SdlRenderer() {
    token_.reset();  // textures still held elsewhere now leave their handles to SDL_DestroyRenderer
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    if (spare_) SDL_DestroyWindow(spare_);
}

std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image, const std::string& name) {
    // SDL_UpdateTexture reads width * 4 bytes for each row, so a shorter buffer would be read past
    // its end. A 2x3 image must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return nullptr;
    }
    SDL_Texture* handle =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!handle) return nullptr;
    if (SDL_UpdateTexture(handle, nullptr, image.rgba.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(handle);
        return nullptr;
    }
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    auto texture = std::make_shared<SdlTexture>(handle, image.width, image.height, name, token_);
    // Worked out once from the pixels, so that drawTriangles can choose unblended drawing without
    // looking at them again.
    texture->setOpaque(image.opaque());
    return texture;
}

void SdlRenderer::beginFrame(Color4B clear) {
    if (target_) {
        // Frame pixels in, the fit's pixels out: drawn at the window's resolution, not enlarged
        // after. Where a texture of the new size cannot be made, the old one is drawn and scaled.
        if ((targetW_ != fit_.w || targetH_ != fit_.h) && !(fit_ == refused_) && !makeTarget(fit_.w, fit_.h)) {
            refused_ = fit_;  // logged once, not every frame
        }
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetScale(renderer_, static_cast<float>(targetW_) / frame_.width,
                           static_cast<float>(targetH_) / frame_.height);
    }
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlRenderer::toSdl(BlendFunc blend) {
    if (blend == BlendFunc::alphaNonPremultiplied()) return SDL_BLENDMODE_BLEND;
    const SDL_BlendMode custom = composed(blend);
    if (custom == SDL_BLENDMODE_INVALID) {
        reportOnce(
            "a blend function with factors other than 0, 1, SRC_ALPHA "
            "and ONE_MINUS_SRC_ALPHA is drawn with alpha blending");
    }
    return customBlend_ && custom != SDL_BLENDMODE_INVALID ? custom : SDL_BLENDMODE_BLEND;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendFunc blend) {
    SDL_Texture* handle = nullptr;
    if (texture) {
        const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
        // SDL handles mean something only to the renderer that made them, so the token is compared
        // before the handle is taken.
        if (!sdlTexture || !sdlTexture->belongsTo(token_)) {
            reportOnce("a texture of another renderer is not drawn");
            return;
        }
        handle = sdlTexture->handle();
    }
    const SDL_BlendMode mode = toSdl(blend);
    // One draw is enough when no triangle may skip blending: the option is off, the blend is not
    // an alpha blend, or the texture has translucent pixels. No texture counts as opaque.
    if (!opaqueUnblended_ || !blendsByAlpha(blend) || (texture && !texture->opaque())) {
        drawRun(texture, handle, vertices, vertexCount, indices, indexCount, mode);
        return;
    }
    // Runs of triangles whose every vertex is opaque go unblended, the others blended, in order.
    for (int start = 0; start + 2 < indexCount;) {
        // Four triangles, opaque, opaque, translucent, opaque, become three draws of 6, 3 and 3
        // indices and add 2 to unblendedRuns_. Sorting them into two draws would change what
        // covers what.
        const bool opaque = opaqueTriangle(vertices, indices + start);
        int end = start + 3;
        while (end + 2 < indexCount && opaqueTriangle(vertices, indices + end) == opaque) end += 3;
        drawRun(texture, handle, vertices, vertexCount, indices + start, end - start,
                opaque ? SDL_BLENDMODE_NONE : mode);
        unblendedRuns_ += opaque;
        start = end;
    }
}

void SdlRenderer::drawRun(const Texture* texture, SDL_Texture* handle, const Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount, SDL_BlendMode mode) {
    if (handle) {
        SDL_SetTextureBlendMode(handle, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // Drawn scaled into a window's fit, a triangle's area in the blitter grows by the scale squared.
    const double areaScale =
        target_ ? static_cast<double>(targetW_) * targetH_ / (static_cast<double>(frame_.width) * frame_.height) : 1.0;
    const int side = static_cast<int>(std::ceil(
        std::max(texture ? texture->width() : 0, texture ? texture->height() : 0) * std::max(1.0, areaScale)));
    if (texture && name_ == "software" &&
        cutForSoftwareBlitter(vertices, indices, indexCount, side, cutVertices_, cutIndices_)) {
        vertices = cutVertices_.data();
        vertexCount = static_cast<int>(cutVertices_.size());
        indices = cutIndices_.data();
        indexCount = static_cast<int>(cutIndices_.size());
    }
    const int stride = static_cast<int>(sizeof(Vertex));
    if (SDL_RenderGeometryRaw(renderer_, handle, &vertices->x, stride, reinterpret_cast<const SDL_Color*>(&vertices->r),
                              stride, &vertices->u, stride, vertexCount, indices, indexCount, sizeof(int)) != 0) {
        reportOnce(SDL_GetError());
    }
}

void SdlRenderer::endFrame() {
    if (!target_) {
        SDL_RenderFlush(renderer_);
        // Offscreen, nothing else ends an OpenGL frame: unfinished frames pile up in the driver
        // (memory grows without bound) and their cost would show up nowhere.
        if (glFinish_) glFinish_();
        return;
    }
    present();
    if (!presented_) {
        // Set whether or not a callback exists, so one registered after the first frame is not
        // called.
        presented_ = true;
        if (firstPresent_) {
            firstPresent_();
            // What was presented before the window was shown is gone: once more, now it is seen.
            present();
        }
    }
}

void SdlRenderer::presentLastFrame() {
    // Asked for while a present checks the window: that present draws into the new fit itself.
    if (presented_ && !presenting_) present();
}

void SdlRenderer::present() {
    presenting_ = true;
    // The window is checked once the picture is drawn (and, on OpenGL, finished), just before it
    // is shown: one that changed meanwhile gets the picture drawn again into its new fit, never
    // the old one at the old place. A few times at most, should the window keep changing.
    for (int drawn = 0; drawn < 3; ++drawn) {
        const PixelRect fit = fit_;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, bars_.r, bars_.g, bars_.b, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect where{fit.x, fit.y, fit.w, fit.h};
        SDL_RenderCopy(renderer_, target_, nullptr, &where);
        SDL_RenderFlush(renderer_);
        if (glFinish_) glFinish_();
        if (beforePresent_) beforePresent_();
        if (fit_ == fit) break;
        rereadWindowSize();
    }
    presenting_ = false;
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::rereadWindowSize() {
    if (name_ == "software") return;  // no OpenGL context of its own to bind again
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!spare_) spare_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!spare_ || !context || SDL_GL_MakeCurrent(spare_, context) != 0) {
        reportOnce("cannot rebind the OpenGL context; a resized window may show one wrong picture");
        return;
    }
    SDL_GL_MakeCurrent(window, context);
}

bool SdlRenderer::readPixels(Image& out) {
    const int w = static_cast<int>(frame_.width), h = static_cast<int>(frame_.height);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    // A frame drawn larger or smaller than its own size is read back at its own size.
    SDL_Texture* scaled = nullptr;
    if (target_ && (targetW_ != w || targetH_ != h)) {
        scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!scaled) {
            log("renderer %s: cannot read the frame back: %s", name_.c_str(), SDL_GetError());
            return false;
        }
        SDL_SetRenderTarget(renderer_, scaled);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    } else if (target_) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetScale(renderer_, 1.f, 1.f);
    }
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
    if (!ok) log("renderer %s: cannot read the frame back: %s", name_.c_str(), SDL_GetError());
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    if (scaled) SDL_DestroyTexture(scaled);
    return ok;
}

void SdlRenderer::reportOnce(const char* what) {
    // One flag serves all messages: after the first, a different problem is silent too, which
    // keeps a fault repeated on every draw from flooding the log.
    if (reported_) return;
    reported_ = true;
    log("renderer %s: %s", name_.c_str(), what);
}

}  // namespace platform
