// WebGLRenderer.h: the Renderer on WebGL 2 (WebGL 1 where 2 is missing). Each frame is drawn into a
// texture of the frame size, so it can be read back exactly, and then shown fitted and centred in
// the canvas with bars around it. Image files it is asked to decode go to the browser's decoder
// (createImageBitmap, off the main thread) and their bitmaps straight to WebGL. Survives the loss
// of the context: GL objects are made again and textures uploaded again from the pixels or the
// bitmap each keeps.
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameFit.h"
#include "platform/draw/Renderer.h"

namespace platform {

class WebGLTexture;

class WebGLRenderer : public Renderer {
public:
    // A context on the canvas `selector` ("#canvas"); WebGL 1 only when `version1Only`. Null
    // (logged) when the browser gives neither version or the GL objects cannot be made.
    static std::unique_ptr<WebGLRenderer> create(const std::string& selector, Size frame, bool version1Only);
    ~WebGLRenderer() override;
    WebGLRenderer(const WebGLRenderer&) = delete;
    WebGLRenderer& operator=(const WebGLRenderer&) = delete;

    std::shared_ptr<Texture> createTexture(const Image& image, const std::string& name) override;
    // Null where the browser has no createImageBitmap or the file cannot be read.
    std::unique_ptr<TextureDecode> decodeTexture(const std::string& path) override;
    // A texture of a bitmap the browser decoded (`bitmap` names it to web/library_vorlen.js),
    // uploaded now; the texture keeps the bitmap and lets it go with itself.
    std::shared_ptr<Texture> createTexture(int bitmap, int width, int height, const std::string& name);
    Size outputSize() const override { return frame_; }
    void beginFrame(Color4B clear) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend) override;
    // The frame waits in its texture until showFrame() puts it on the canvas: the program may
    // hold a frame back (until the saves it wrote are kept).
    void endFrame() override { frameWaiting_ = !lost_; }
    void showFrame();
    bool readPixels(Image& out) override;
    const char* name() const override { return version_ == 2 ? "webgl2" : "webgl1"; }

    int version() const { return version_; }
    // The canvas's backing store in pixels, and where the frame is drawn in it.
    void setDrawable(Size drawable);
    Size drawable() const { return drawable_; }
    PixelRect frameRect() const { return frameRect_; }
    // The colour of the bars beside or above the frame.
    void setBarColour(Color4B colour) { bars_ = colour; }
    // Context loss: nothing is drawn until the context is back; then every GL object is made
    // again and each texture is uploaded again when next drawn.
    void contextLost();
    bool contextRestored();
    bool isContextLost() const { return lost_; }
    // How many times a texture was uploaded (tests of the restore).
    unsigned uploads() const { return uploads_; }

    struct Generation;  // the context's life; textures compare theirs with it

private:
    WebGLRenderer(int context, int version, Size frame);
    bool makeObjects();
    void dropObjects();
    GLuint bind(const Texture* texture);
    // Uploads the texture's pixels or bitmap into this context unless they are there already.
    void ensureUploaded(WebGLTexture& texture);
    void drawRun(const Vertex* vertices, int low, int high);
    void drawRange(const Vertex* vertices, int vertexCount, const std::vector<GLushort>& indices);
    void reportOnce(const std::string& what);

    int context_;
    int version_;
    Size frame_, drawable_;
    PixelRect frameRect_;
    Color4B bars_{0, 0, 0, 255};
    std::shared_ptr<Generation> generation_;
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLuint frameTexture_ = 0, frameBuffer_ = 0;
    GLint scaleUniform_ = -1, offsetUniform_ = -1;
    std::vector<int> run_;
    std::vector<GLushort> indices16_;
    bool lost_ = false, reported_ = false;
    bool frameWaiting_ = false;
    unsigned uploads_ = 0;
};

}  // namespace platform
