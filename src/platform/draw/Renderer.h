// Renderer.h: what a backend's renderer offers: textures from RGBA pixels (or from image files,
// where it has a decoder of its own) and textured, tinted triangles in window pixels. DrawContext
// batches quads for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

struct Vertex {
    float x, y;          // window pixels, y down
    uint8_t r, g, b, a;  // straight (non-premultiplied) colour
    float u, v;
};

class Texture {
public:
    Texture(int w, int h, std::string name)
        : width_(w), height_(h), size_{static_cast<float>(w), static_cast<float>(h)}, name_(std::move(name)) {}
    virtual ~Texture() = default;
    // Stored pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The space frames and texture coordinates are measured in: the pixel size, unless an atlas
    // stored smaller than its layout, or a sharper copy of the layout's picture, says otherwise.
    Size size() const { return size_; }
    void setSize(Size s) { size_ = s; }
    // The file name it was made from (or a made-up name for generated ones).
    const std::string& name() const { return name_; }
    // Every stored pixel has alpha 255, so a quad of it drawn at full opacity hides what is under it.
    bool opaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

private:
    int width_, height_;
    Size size_;
    std::string name_;
    bool opaque_ = false;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
    // Every alpha is 255 (false for an empty image).
    bool opaque() const;
};

// An image file the renderer decodes itself beside the frames (the browser's decoder), to become a
// texture once its pixels are there.
class TextureDecode {
public:
    virtual ~TextureDecode() = default;
    // Whether decoding has ended, well or not.
    virtual bool finished() const = 0;
    // Once finished: the texture of the decoded picture, or null when it could not be decoded.
    virtual std::shared_ptr<Texture> texture(const std::string& name) = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::shared_ptr<Texture> createTexture(const Image& image, const std::string& name) = 0;
    // Starts decoding an image file into a texture off the frame's thread, where the renderer has
    // a decoder of its own; null where it has none (the pixels then come from the backend).
    virtual std::unique_ptr<TextureDecode> decodeTexture(const std::string& /*path*/) { return nullptr; }
    virtual Size outputSize() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    // A null texture draws the vertex colours alone.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendFunc blend) = 0;
    virtual void endFrame() = 0;
    // The last drawn frame as RGBA rows, top to bottom.
    virtual bool readPixels(Image& out) = 0;
    virtual const char* name() const = 0;
};

// Vertex and index storage a DrawContext fills; kept by its owner from frame to frame so that a
// frame allocates nothing once the buffers have grown to the busiest frame's size.
struct DrawBuffers {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Handed down the node walk: maps world (design) coordinates to pixels and batches quads that
// share a texture and blend function into one draw call.
class DrawContext {
public:
    DrawContext(Renderer* renderer, const Affine& worldToPixel) : DrawContext(renderer, worldToPixel, own_) {}
    // Batches into `buffers`, which outlive this context.
    DrawContext(Renderer* renderer, const Affine& worldToPixel, DrawBuffers& buffers)
        : renderer_(renderer),
          worldToPixel_(worldToPixel),
          output_(renderer->outputSize()),
          vertices_(buffers.vertices),
          indices_(buffers.indices) {
        vertices_.clear();
        indices_.clear();
    }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext() { flush(); }
    // Corners in content space of `local` (bl, br, tr, tl), mapped through `world`; uv per corner.
    void quad(const Texture* texture, const Affine& world, const Vec2 corners[4], const Vec2 uvs[4], Color4B colour,
              BlendFunc blend = BlendFunc::alphaNonPremultiplied());
    // An axis-aligned rectangle `dst` (content space, y up) showing `src` (texture pixels, origin
    // top left; ignored for a null texture).
    void rect(const Texture* texture, const Affine& world, Rect dst, Rect src, Color4B colour,
              BlendFunc blend = BlendFunc::alphaNonPremultiplied());
    void flush();
    unsigned drawCalls() const { return drawCalls_; }
    unsigned quads() const { return quads_; }
    // How many frames' worth of pixels the quads so far cover together: each quad's bounding box
    // within the frame, overlaps counted again. What a frame costs to fill grows with it.
    double fill() const;

private:
    Renderer* renderer_;
    Affine worldToPixel_;
    Size output_;
    const Texture* texture_ = nullptr;
    BlendFunc blend_;
    DrawBuffers own_;
    std::vector<Vertex>& vertices_;
    std::vector<int>& indices_;
    unsigned drawCalls_ = 0, quads_ = 0;
    double coveredPixels_ = 0;
};

}  // namespace platform
