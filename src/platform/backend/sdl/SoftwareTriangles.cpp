// SoftwareTriangles.cpp: midpoint subdivision of the triangles the software blitter would overflow on.
#include "platform/backend/sdl/SoftwareTriangles.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// The blitter works in half pixels, so its doubled area is four times ours; keep the product with
// the largest texel coordinate below 2^30, half of what an int holds.
constexpr double kProductLimit = 1 << 30;

bool tooLarge(const Vertex& a, const Vertex& b, const Vertex& c, int textureSide) {
    const double doubledArea =
        std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y));
    return doubledArea * 4.0 * textureSide >= kProductLimit;
}

Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mid = [](uint8_t l, uint8_t r) { return static_cast<uint8_t>((l + r + 1) / 2); };
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, mid(a.r, b.r),      mid(a.g, b.g),
            mid(a.b, b.b),      mid(a.a, b.a),      (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f};
}

void cut(const Vertex& a, const Vertex& b, const Vertex& c, int textureSide, int depth, std::vector<Vertex>& out) {
    // A triangle this small after twelve halvings fits anything a texture of this renderer holds.
    if (depth == 12 || !tooLarge(a, b, c, textureSide)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    cut(a, ab, ca, textureSide, depth + 1, out);
    cut(ab, b, bc, textureSide, depth + 1, out);
    cut(ca, bc, c, textureSide, depth + 1, out);
    cut(ab, bc, ca, textureSide, depth + 1, out);
}

}  // namespace

bool cutForSoftwareBlitter(const Vertex* vertices, const int* indices, int indexCount, int textureSide,
                           std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    bool any = false;
    for (int i = 0; i + 2 < indexCount && !any; i += 3) {
        any = tooLarge(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], textureSide);
    }
    if (!any) return false;
    outVertices.clear();
    outIndices.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        cut(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], textureSide, 0, outVertices);
    }
    for (int i = 0; i < static_cast<int>(outVertices.size()); ++i) outIndices.push_back(i);
    return true;
}

}  // namespace platform
