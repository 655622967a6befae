// SdlRenderer.h: the Renderer on an SDL_Renderer, used by both the window and the headless
// backends. A windowed renderer draws each frame, at the window's own resolution, into a texture
// the size of the frame's fit in the window (so a frame can be read back after it is shown, and
// shown again after a resize), and presents it there with bars of one colour around it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameFit.h"
#include "platform/draw/Renderer.h"

namespace platform {

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer` (even on failure); null (logged) when the frame texture of a
    // windowed renderer cannot be made. A windowed renderer starts with the frame filling the window.
    static std::unique_ptr<SdlRenderer> create(SDL_Renderer* renderer, Size frame, bool windowed);
    // An SDL renderer for `window` by driver name ("" for SDL's first choice, preferring accelerated
    // ones); null with the reason in `error` when that driver is unavailable.
    static SDL_Renderer* openForWindow(SDL_Window* window, const std::string& driver, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> createTexture(const Image& image, const std::string& name) override;
    Size outputSize() const override { return frame_; }
    void beginFrame(Color4B clear) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend) override;
    void endFrame() override;
    bool readPixels(Image& out) override;
    const char* name() const override { return name_.c_str(); }

    // Windowed: where the frame is shown in the drawable (an empty fit, a minimised window, keeps
    // the last one; the frame texture takes its size when the next frame begins) and the colour of
    // the bars around it.
    void setFit(const PixelRect& fit);
    const PixelRect& fit() const { return fit_; }
    void setBarColour(Color3B colour) { bars_ = colour; }
    // Windowed: called once, right after the first frame has been presented (the window is shown
    // then, so it never shows anything before the first frame).
    void onFirstPresent(std::function<void()> shown) { firstPresent_ = std::move(shown); }
    // Windowed: called before each present, once the picture is drawn, to take in a change of the
    // window that came meanwhile (through setFit), so the frame is never shown at the old place.
    void onBeforePresent(std::function<void()> check) { beforePresent_ = std::move(check); }
    // Windowed: presents the last finished frame again, into the fit as it is now (a resized
    // window shows it at once rather than waiting for the next frame); nothing before the first.
    void presentLastFrame();
    // Whether triangles that hide what is under them (an alpha blend of an opaque texture, or none,
    // under vertices of alpha 255) are drawn without blending: on from the start, as the pixels
    // are the same and it is cheaper on every renderer. Off, everything blends as asked.
    void setOpaqueUnblended(bool on) { opaqueUnblended_ = on; }
    bool opaqueUnblended() const { return opaqueUnblended_; }
    // Runs of triangles drawn that way so far.
    unsigned long unblendedRuns() const { return unblendedRuns_; }

private:
    SdlRenderer(SDL_Renderer* renderer, Size frame, SDL_Texture* target);
    SDL_BlendMode toSdl(BlendFunc blend);
    // One SDL draw of `indices` (a null handle draws the vertex colours alone).
    void drawRun(const Texture* texture, SDL_Texture* handle, const Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount, SDL_BlendMode mode);
    void reportOnce(const char* what);
    // The frame texture of the fit's size; false (logged) when it cannot be made.
    bool makeTarget(int w, int h);
    void present();
    // Binds the OpenGL context to a spare drawable and back, so that the driver reads the window's
    // size again before the next draw: Mesa reads it only once after each swap or binding, and a
    // window resized since would get a picture of the old size with black beside it.
    void rereadWindowSize();

    SDL_Renderer* renderer_;
    Size frame_;
    SDL_Texture* target_;  // null: draw straight to the output
    int targetW_ = 0, targetH_ = 0;
    PixelRect fit_;
    PixelRect refused_;  // a fit whose frame texture could not be made
    Color3B bars_{0, 0, 0};
    std::function<void()> firstPresent_;
    std::function<void()> beforePresent_;
    bool presented_ = false;
    bool presenting_ = false;
    std::shared_ptr<int> token_;
    std::string name_;
    // Whether (ONE, ONE_MINUS_SRC_ALPHA) is drawn as asked rather than as ordinary alpha blending.
    bool customBlend_ = false;
    bool opaqueUnblended_ = false;
    unsigned long unblendedRuns_ = 0;
    // Ends an offscreen OpenGL frame, and finishes a window's picture before the window is
    // checked (null for the software renderer).
    void (*glFinish_)() = nullptr;
    SDL_Window* spare_ = nullptr;  // a hidden drawable for rereadWindowSize(), made when first needed
    bool reported_ = false;
    // Triangles cut for the software renderer (see SoftwareTriangles.h), kept between draws.
    std::vector<Vertex> cutVertices_;
    std::vector<int> cutIndices_;
};

}  // namespace platform
