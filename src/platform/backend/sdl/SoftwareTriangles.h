// SoftwareTriangles.h: triangles cut to a size SDL's software renderer draws correctly.
//
// SDL 2.26's software triangle blitter multiplies texture coordinates (in texels) by the
// triangle's doubled area (in sub-pixels) in 32-bit integers. A large triangle over a large
// texture (a full-frame background or the end panel's circle at the largest bucket) overflows and
// the picture tears; the OpenGL renderer has no such limit. Cutting such triangles into smaller
// ones keeps every product in range and draws the same picture.
#pragma once

#include <vector>

#include "platform/draw/Renderer.h"

namespace platform {

// Writes the triangles of `indices` into `outVertices` / `outIndices`, each cut (by its edges'
// midpoints, so shared edges stay shared) until the blitter's products fit for a texture whose
// larger side is `textureSide` texels. False, writing nothing, when no triangle needs cutting.
bool cutForSoftwareBlitter(const Vertex* vertices, const int* indices, int indexCount, int textureSide,
                           std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace platform
