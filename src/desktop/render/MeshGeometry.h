#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vec3.h"

namespace platform {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// Triangle lists built in code; every shape is centred on the origin and
// fits a 1×1×1 box (the plane lies flat at y = 0), so a renderer's size
// scales it directly.
class MeshGeometry {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // With each face cut into cells, as many along each axis as given: a big
    // box is lit and fogged per vertex, so its faces need corners inside.
    static MeshGeometry box(int tiles_x = 1, int tiles_y = 1, int tiles_z = 1);
    static MeshGeometry plane(int tiles = 8);
    static MeshGeometry plane(int tiles_x, int tiles_z);
    static MeshGeometry sphere(int slices = 24, int stacks = 16);
    static MeshGeometry hemisphere(int slices = 24, int stacks = 8);
    static MeshGeometry cylinder(int slices = 24);
    // Height 1, radius 0.5 of the caps included, so a capsule of size
    // (1, 2, 1) is the usual 2 m by 1 m body.
    static MeshGeometry capsule(int slices = 20, int cap_stacks = 8);
    static MeshGeometry cone(int slices = 24);
    static MeshGeometry torus(int rings = 32, int sides = 12, float tube = 0.12f);
    // A small disc in the xz plane for blob shadows, alpha in v (1 centre, 0 rim).
    static MeshGeometry disc(int slices = 24);
    // The band of a ring in the xz plane: one vertex on the rim and one
    // inside it at each step round, v 1 on the rim and 0 inside, for a
    // shader to set the band's inner edge itself.
    static MeshGeometry ring_band(int slices = 48);

    // Appends another geometry moved by `offset` and scaled by `scale`.
    void append(const MeshGeometry& other, const Vec3& offset = {}, const Vec3& scale = Vec3::one());
    // Smallest box holding every vertex.
    void bounds(Vec3& min_corner, Vec3& max_corner) const;
};

}  // namespace platform
