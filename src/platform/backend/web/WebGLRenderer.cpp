// WebGLRenderer.cpp: one program for every quad (vertex colour times texture, a white texel for
// untextured quads), indices sent as 16-bit in batches that WebGL 1 can draw, and the blend
// factors of the desktop's OpenGL path.
#include "platform/backend/web/WebGLRenderer.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"

// In web/library_vorlen.js: the browser's decoding of image files into bitmaps, named by numbers.
extern "C" {
// The code here treats 0 from this as a decode that could not start; another number names the
// bitmap until vorlen_image_release gives it back.
int vorlen_image_decode_start(const char* path);
// Callers read 0 as still decoding, 1 as ready with width and height written to `size`, and
// anything else as finished without a picture. `size` may be null when only the state is wanted.
int vorlen_image_decode_state(int bitmap, int* size);
int vorlen_image_upload(int bitmap);
void vorlen_image_release(int bitmap);
}

namespace platform {

// Empty on purpose: only its identity and lifetime count. The renderer holds the one lasting
// shared_ptr and textures hold weak ones, so replacing it marks every earlier upload as gone.
struct WebGLRenderer::Generation {};

// Holds one of two sources, its own copy of the pixels or the number of a browser bitmap, and
// ensureUploaded picks by whether `bitmap` is nonzero. `id` means something only while
// `uploadedIn` is the renderer's current generation.
class WebGLTexture : public Texture {
public:
    WebGLTexture(const Image& image, std::string name)
        : Texture(image.width, image.height, std::move(name)), pixels(image) {}
    WebGLTexture(int bitmap, int width, int height, std::string name)
        : Texture(width, height, std::move(name)), bitmap(bitmap) {}
    ~WebGLTexture() override {
        // An expired generation means the context that owned `id` is lost or destroyed. The name
        // must not be deleted then, since a restored context may have given the same number to
        // another object.
        if (id && !uploadedIn.expired()) glDeleteTextures(1, &id);
        if (bitmap) vorlen_image_release(bitmap);
    }
    // The destructor frees both the GL name and the bitmap, so a copy would free them twice.
    WebGLTexture(const WebGLTexture&) = delete;
    WebGLTexture& operator=(const WebGLTexture&) = delete;

    // What is uploaded again after a lost context: its pixels, or the browser's bitmap.
    Image pixels;
    int bitmap = 0;
    GLuint id = 0;
    std::weak_ptr<WebGLRenderer::Generation> uploadedIn;
};

namespace {

// Two floats of position take bytes 0 to 7, four colour bytes 8 to 11 and two floats of texture
// coordinates 12 to 19. drawRange passes these offsets to GL as plain numbers, so a change to
// Vertex has to be made there too.
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, r) == 8 && offsetof(Vertex, u) == 12,
              "the vertex layout below reads position, colour and texture coordinates at these offsets");

// Fixed by glBindAttribLocation before linking, so drawRange can use the same numbers for every
// program made, including the one made after a restore.
constexpr GLint kPosition = 0, kColour = 1, kUv = 2;

// Positions arrive in pixels, y down; u_scale and u_offset map them to clip space.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
attribute vec2 a_uv;
uniform vec2 u_scale;
uniform vec2 u_offset;
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

// GLSL ES gives fragment shaders no default precision for floats, so the precision line is
// required.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
    gl_FragColor = v_colour * texture2D(u_texture, v_uv);
}
)";

// Returns 0 with the reason in `error` when compilation fails, and the failed shader is already
// deleted. On success the caller owns the shader.
GLuint compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A texture object, bound, that is sampled as every texture here is.
GLuint newTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    // Left bound on return: the glTexImage2D in makeTexture, and vorlen_image_upload, which is
    // handed only the bitmap's number, both follow with this texture bound.
    glBindTexture(GL_TEXTURE_2D, id);
    // Clamped and without mipmaps, so textures of any size work on WebGL 1 too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// With null `pixels` this only reserves storage, as the frame texture needs. Rows of RGBA bytes
// are multiples of 4 long, so GL's default row alignment suits any width.
GLuint makeTexture(int w, int h, const void* pixels) {
    const GLuint id = newTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return id;
}

// The browser's decoding of one file; the bitmap becomes a texture's, or goes with this.
class BitmapDecode : public TextureDecode {
public:
    // Takes over the bitmap's number. The renderer is kept by reference and must still exist when
    // texture() is called.
    BitmapDecode(WebGLRenderer& renderer, int bitmap) : renderer_(renderer), bitmap_(bitmap) {}
    ~BitmapDecode() override {
        if (bitmap_) vorlen_image_release(bitmap_);
    }
    BitmapDecode(const BitmapDecode&) = delete;
    BitmapDecode& operator=(const BitmapDecode&) = delete;

    bool finished() const override { return vorlen_image_decode_state(bitmap_, nullptr) != 0; }
    std::shared_ptr<Texture> texture(const std::string& name) override {
        int size[2] = {0, 0};
        if (vorlen_image_decode_state(bitmap_, size) != 1) return nullptr;
        auto texture = renderer_.createTexture(bitmap_, size[0], size[1], name);
        // The texture owns the bitmap from here on; zeroing the number keeps the destructor from
        // releasing it under the texture.
        bitmap_ = 0;
        return texture;
    }

private:
    WebGLRenderer& renderer_;
    int bitmap_;
};

// Factors that pass go to glBlendFunc unchanged, so the blend constants have to equal GL's own
// values.
bool validFactor(uint32_t f) {
    return f == blend::ZERO || f == blend::ONE || f == blend::SRC_ALPHA || f == blend::ONE_MINUS_SRC_ALPHA;
}

}  // namespace

std::unique_ptr<WebGLRenderer> WebGLRenderer::create(const std::string& selector, Size frame, bool version1Only) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    // The canvas need not keep its contents between frames, because the picture lives in the frame
    // texture and readPixels reads it from there.
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.enableExtensionsByDefault = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int version = 0;
    // Version 2 is tried first and 1 is the fallback; with version1Only the first round is
    // skipped. A handle of 0 or below counts as failure.
    for (const int v : {2, 1}) {
        if (v == 2 && version1Only) continue;
        attrs.majorVersion = v;
        context = emscripten_webgl_create_context(selector.c_str(), &attrs);
        if (context > 0) {
            version = v;
            break;
        }
    }
    if (context <= 0) {
        log("renderer: the browser gives no WebGL context on %s", selector.c_str());
        return nullptr;
    }
    // GL calls act on the current context, so this has to come before makeObjects.
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebGLRenderer> renderer(new WebGLRenderer(static_cast<int>(context), version, frame));
    // Returning here destroys the renderer, and its destructor destroys the context with it.
    if (!renderer->makeObjects()) return nullptr;
    return renderer;
}

// Until setDrawable is called the canvas is taken to be exactly the size of the frame.
WebGLRenderer::WebGLRenderer(int context, int version, Size frame)
    : context_(context),
      version_(version),
      frame_(frame),
      drawable_(frame),
      generation_(std::make_shared<Generation>()) {
    frameRect_ = fitFrame(frame_, drawable_);
}

// The order matters. The objects are deleted while the context still exists; then the generation
// ends, so textures that outlive the renderer skip glDeleteTextures; the context goes last.
WebGLRenderer::~WebGLRenderer() {
    dropObjects();
    generation_.reset();
    emscripten_webgl_destroy_context(context_);
}

// Runs once for a new context and again after each restore, so everything that lives in the
// context, enabled vertex arrays and the sampler's unit included, has to be set here or on each
// frame.
bool WebGLRenderer::makeObjects() {
    std::string error;
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!vs || !fs) {
        log("renderer %s: a shader does not compile: %s", name(), error.c_str());
        if (vs) glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect only at the next link, so these calls must stay ahead of
    // glLinkProgram.
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kColour, "a_colour");
    glBindAttribLocation(program_, kUv, "a_uv");
    glLinkProgram(program_);
    // GL only marks attached shaders for deletion; they last as long as the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        log("renderer %s: the program does not link", name());
        return false;
    }
    glUseProgram(program_);
    scaleUniform_ = glGetUniformLocation(program_, "u_scale");
    offsetUniform_ = glGetUniformLocation(program_, "u_offset");
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Sampled as 1.0 in every channel, so the shader's product leaves the vertex colour unchanged.
    // bind() hands this out for a null texture.
    white_ = makeTexture(1, 1, white);
    const int fw = static_cast<int>(frame_.width), fh = static_cast<int>(frame_.height);
    frameTexture_ = makeTexture(fw, fh, nullptr);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("renderer %s: cannot draw into a %dx%d frame texture (status 0x%x)", name(), fw, fh, status);
        return false;
    }
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColour);
    glEnableVertexAttribArray(kUv);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void WebGLRenderer::dropObjects() {
    if (lost_) return;  // the objects went with the context
    // GL ignores the name 0 when deleting, so this also works when makeObjects stopped before
    // making some of these.
    const GLuint textures[] = {white_, frameTexture_};
    glDeleteTextures(2, textures);
    glDeleteFramebuffers(1, &frameBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

// From here beginFrame, drawTriangles and showFrame return at once, and readPixels fails, until
// contextRestored succeeds.
void WebGLRenderer::contextLost() {
    lost_ = true;
    // Every texture compares its generation with this one and uploads again when drawn.
    generation_ = std::make_shared<Generation>();
}

// When the objects cannot be made the renderer goes back to the lost state, so drawing stays
// switched off.
bool WebGLRenderer::contextRestored() {
    lost_ = false;
    emscripten_webgl_make_context_current(context_);
    if (!makeObjects()) {
        lost_ = true;
        return false;
    }
    log("renderer %s: the WebGL context is back; textures are uploaded again", name());
    return true;
}

void WebGLRenderer::setDrawable(Size drawable) {
    drawable_ = drawable;
    frameRect_ = fitFrame(frame_, drawable_);
}

// The byte count must match exactly: a 2x3 image needs 24 bytes. The factors are widened to size_t
// before multiplying so that large sizes do not overflow int. Nothing is uploaded yet; the first
// draw does that through bind().
std::shared_ptr<Texture> WebGLRenderer::createTexture(const Image& image, const std::string& name) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return nullptr;
    }
    return std::make_shared<WebGLTexture>(image, name);
}

// The caller polls finished() on the result and then takes the texture from it.
std::unique_ptr<TextureDecode> WebGLRenderer::decodeTexture(const std::string& path) {
    const int bitmap = vorlen_image_decode_start(path.c_str());
    if (!bitmap) return nullptr;
    return std::make_unique<BitmapDecode>(*this, bitmap);
}

// The texture owns `bitmap` from here on. While the context is lost the upload is put off to the
// first draw after the restore.
std::shared_ptr<Texture> WebGLRenderer::createTexture(int bitmap, int width, int height, const std::string& name) {
    auto texture = std::make_shared<WebGLTexture>(bitmap, width, height, name);
    // Now, in the step that made it, rather than in the frame that first shows it.
    if (!lost_) ensureUploaded(*texture);
    return texture;
}

// Returns the GL name to draw with, uploading first if needed; drawTriangles does the actual
// glBindTexture. 0 means the draw is to be skipped.
GLuint WebGLRenderer::bind(const Texture* texture) {
    if (!texture) return white_;
    // Drawing takes textures as const, but an upload has to record the new name and generation in
    // them.
    auto* gl = const_cast<WebGLTexture*>(dynamic_cast<const WebGLTexture*>(texture));
    if (!gl) {
        reportOnce("a texture of another renderer is not drawn");
        return 0;
    }
    ensureUploaded(*gl);
    return gl->id;
}

void WebGLRenderer::ensureUploaded(WebGLTexture& texture) {
    // A new texture's weak pointer is empty and locks to null, which differs from the current
    // generation, so first use and use after a loss take the same path.
    if (texture.uploadedIn.lock() == generation_) return;
    if (texture.bitmap) {
        texture.id = newTexture();
        if (!vorlen_image_upload(texture.bitmap)) {
            reportOnce("the browser's bitmap of " + texture.name() + " cannot be uploaded; it is drawn empty");
        }
    } else {
        texture.id = makeTexture(texture.width(), texture.height(), texture.pixels.rgba.data());
    }
    // Recorded even when the bitmap upload failed, so a bad bitmap is not tried again on every
    // draw.
    texture.uploadedIn = generation_;
    ++uploads_;
}

void WebGLRenderer::beginFrame(Color4B clear) {
    if (lost_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, static_cast<GLsizei>(frame_.width), static_cast<GLsizei>(frame_.height));
    glUseProgram(program_);
    // For a 540x960 frame, pixel (0, 0) maps to (-1, 1), the top left of clip space, and (540,
    // 960) to (1, -1). The negative y scale turns y-down pixels into GL's y-up.
    glUniform2f(scaleUniform_, 2.f / frame_.width, -2.f / frame_.height);
    glUniform2f(offsetUniform_, -1.f, 1.f);
    glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Needed on every frame, since showFrame turns blending off.
    glEnable(GL_BLEND);
}

// Shared by the batches of drawTriangles and the final quad of showFrame. glVertexAttribPointer
// remembers the buffer bound at the time of the call, so the vertex buffer is bound first.
void WebGLRenderer::drawRange(const Vertex* vertices, int vertexCount, const std::vector<GLushort>& indices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    // Normalised, so byte 255 reaches the shader as 1.0 and 0 as 0.0.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void WebGLRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendFunc blend) {
    if (lost_ || indexCount < 3) return;
    const GLuint id = bind(texture);
    if (!id) return;
    glBindTexture(GL_TEXTURE_2D, id);
    // With ONE for alpha, a half-transparent quad over an opaque frame leaves 0.5 + 1 * 0.5 = 1.
    // Using SRC_ALPHA there would give 0.25 + 0.5 = 0.75 and leave the frame partly transparent.
    if (blend == BlendFunc::alphaNonPremultiplied()) {
        // As the desktop's alpha blending: the frame's own alpha gathers with ONE.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (validFactor(blend.src) && validFactor(blend.dst)) {
        glBlendFunc(blend.src, blend.dst);
    } else {
        reportOnce(
            "a blend function with factors other than 0, 1, SRC_ALPHA and ONE_MINUS_SRC_ALPHA is drawn with "
            "alpha blending");
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Triangles go out in runs whose vertices span at most 65536 places, rebased to the run's
    // lowest vertex: 16-bit indices, which WebGL 1 draws without any extension.
    run_.clear();
    int low = 0, high = -1;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int* t = indices + i;
        const int triLow = std::min({t[0], t[1], t[2]}), triHigh = std::max({t[0], t[1], t[2]});
        // Checked before the triangle can widen the run, as drawRun uploads every vertex between
        // the run's bounds.
        if (triLow < 0 || triHigh >= vertexCount) {
            reportOnce("a triangle names a vertex that is not there; it is left out");
            continue;
        }
        // Vertices 0 to 65535 still fit one run. If triangle 65534, 65535, 65536 comes next the
        // span would be 65536, so the run is drawn and a new one starts at 65534.
        if (!run_.empty() && std::max(high, triHigh) - std::min(low, triLow) > 65535) {
            drawRun(vertices, low, high);
            run_.clear();
        }
        // The bounds still hold the previous run's values, or the starting ones, so the first
        // triangle replaces them instead of widening them.
        if (run_.empty()) {
            low = triLow;
            high = triHigh;
        }
        low = std::min(low, triLow);
        high = std::max(high, triHigh);
        run_.insert(run_.end(), t, t + 3);
    }
    if (!run_.empty()) drawRun(vertices, low, high);
}

// For a run over vertices 70000 to 70005, index 70003 becomes 3 and six vertices are sent from
// 70000 on. `indices16_` is a member so that its memory is reused between runs.
void WebGLRenderer::drawRun(const Vertex* vertices, int low, int high) {
    indices16_.resize(run_.size());
    for (size_t i = 0; i < run_.size(); ++i) indices16_[i] = static_cast<GLushort>(run_[i] - low);
    drawRange(vertices + low, high - low + 1, indices16_);
}

// Relies on the program that beginFrame put in use, and overwrites its uniforms, viewport and
// blend state; the next beginFrame sets them all again.
void WebGLRenderer::showFrame() {
    if (lost_ || !frameWaiting_) return;
    frameWaiting_ = false;
    // The frame, fitted into the canvas with bars around it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // At least 1, so a canvas of zero size does not divide by zero in the scale below.
    const float dw = std::max(1.f, drawable_.width), dh = std::max(1.f, drawable_.height);
    glViewport(0, 0, static_cast<GLsizei>(dw), static_cast<GLsizei>(dh));
    glClearColor(bars_.r / 255.f, bars_.g / 255.f, bars_.b / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The frame is copied as it is; with blending on, its own alpha would let the bar colour show
    // through.
    glDisable(GL_BLEND);
    glUniform2f(scaleUniform_, 2.f / dw, -2.f / dh);
    glUniform2f(offsetUniform_, -1.f, 1.f);
    const PixelRect r = frameRect_;
    const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const auto x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
    // The frame texture holds the frame's top row at its top (v = 1).
    const Vertex quad[4] = {{x0, y0, 255, 255, 255, 255, 0, 1},
                            {x1, y0, 255, 255, 255, 255, 1, 1},
                            {x1, y1, 255, 255, 255, 255, 1, 0},
                            {x0, y1, 255, 255, 255, 255, 0, 0}};
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    drawRange(quad, 4, {0, 1, 2, 0, 2, 3});
}

// `out` gets the frame's size and zeroed pixels before anything can fail, so after false it is
// still a consistent, fully transparent image.
bool WebGLRenderer::readPixels(Image& out) {
    const int w = static_cast<int>(frame_.width), h = static_cast<int>(frame_.height);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    if (lost_) {
        log("renderer %s: cannot read the frame back while the WebGL context is lost", name());
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    std::vector<uint8_t> rows(out.rgba.size());
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL gives the bottom row first.
    const size_t stride = static_cast<size_t>(w) * 4;
    // With 960 rows, output row 0 comes from GL's row 959 and output row 959 from row 0.
    for (int y = 0; y < h; ++y) {
        std::copy_n(rows.data() + stride * static_cast<size_t>(h - 1 - y), stride, out.rgba.data() + stride * y);
    }
    return true;
}

// One flag serves all messages: after the first report of any kind this renderer logs no other
// through here, which keeps a fault repeated on each frame from flooding the log.
void WebGLRenderer::reportOnce(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    log("renderer %s: %s", name(), what.c_str());
}

}  // namespace platform
