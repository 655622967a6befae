// Types.h: small value types shared by the whole engine (vectors, sizes, colours, blending).
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// Plain values copied freely, with no shared state: points and sizes combine into rectangles, and
// Affine maps points between coordinate spaces. The defaults are usable as they stand: zero
// vectors and sizes, opaque white colours, straight-alpha blending and the identity transform.
// Equality compares members exactly, with no tolerance for rounding in the float types.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2& o) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const = default;
};

// Edges count as inside on all four sides, so two rectangles that touch both contain a point on
// their common edge, and a zero-sized one contains just its origin. A negative width or height
// contains nothing.
struct Rect {
    Vec2 origin;
    Size size;
    bool contains(Vec2 p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y && p.y <= origin.y + size.height;
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const = default;
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4F& o) const = default;
};

// GL blend-factor values, kept numerically so that stored settings read like GL code.
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::SRC_ALPHA;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const = default;
    // For colours not yet multiplied by alpha: the blend does it, giving src * alpha + dst * (1 -
    // alpha).
    static constexpr BlendFunc alphaNonPremultiplied() { return {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}; }
    // The colour already includes its alpha, so it is added whole; multiplying again would darken
    // soft edges.
    static constexpr BlendFunc alphaPremultiplied() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Order matters: {2,0,0,2,10,0} * {1,0,0,1,3,0} has tx = 2 * 3 + 10 = 16, while the swapped
    // product has 13. Parent times child therefore takes child coordinates to the parent's space.
    Affine operator*(const Affine& r) const {  // this ∘ r (apply r first)
        return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
                b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as one with scale 0, has no inverse; the
        // identity is returned, and the caller gets no other sign of it.
        if (det == 0.f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone after the linear part: for {2,0,0,2,10,0} it becomes -(0.5 *
        // 10) = -5, so 18 maps back to 4.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace platform
