/*
 * Builds triangle meshes in code, as vertices with a normal and texture coordinates plus a list of
 * 32-bit indices. Boxes and planes come from flat grids, most round bodies from a profile of rings
 * turned about the y axis, while the torus, disc and ring band fill their vertices in loops of
 * their own. The helpers append to the mesh they are given and offset their indices by the
 * vertices already there, so one mesh can hold several pieces. Every shape passes through
 * oriented() last, which settles the winding, so a builder may list a triangle's corners either
 * way round.
 */
#include "desktop/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// The quad from `origin` along `du` and `dv` as a grid of nu × nv cells
// sharing their corners; u and v run from 0 to 1 across it.
void add_grid(MeshGeometry& g, Vec3 origin, Vec3 du, Vec3 dv, Vec3 normal, int nu, int nv) {
    // Taken before the first vertex is pushed, since the indices below count from it. nu and nv
    // are divisors and must be at least 1; box() and plane() raise smaller values.
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nu);
            const float v = static_cast<float>(j) / static_cast<float>(nv);
            g.vertices.push_back({origin + du * u + dv * v, normal, u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(nu + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(nv); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(nu); ++i) {
            // `a` is the cell's corner at low u and v, a + row the next one along v. With nu = 2,
            // nv = 1 and base 0, row is 3 and the second cell gives (1, 2, 5) and (1, 5, 4).
            const std::uint32_t a = base + j * row + i;
            g.indices.insert(g.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    }
}

// A surface of revolution about y: `profile` gives (radius, y, normal radial, normal y) per ring.
struct Ring {
    float radius;
    float y;
    // nr and ny need only give a direction, as add_revolution() normalises them: the cone passes
    // (1, 0.5).
    float nr;
    float ny;
    float v;
};

// The rings of a quarter circle from the equator up to the pole, `stacks`
// steps: a dome of unit width, `half_height` tall above `centre_y`, its v
// running from `v0` over `v_span`.
void add_upper_arc(std::vector<Ring>& rings, int stacks, float half_height, float centre_y, float v0, float v_span) {
    // Both ends count, so stacks + 1 rings are added. The last has shrunk to the pole but still
    // gets a full round of vertices.
    for (int i = 0; i <= stacks; ++i) {
        const float phi = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(stacks);
        const float y = std::sin(phi);
        const float r = std::cos(phi);
        rings.push_back(
            {0.5f * r, centre_y + half_height * y, r, y, v0 + v_span * static_cast<float>(i) / static_cast<float>(stacks)});
    }
}

void add_revolution(MeshGeometry& g, const std::vector<Ring>& rings, int slices) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    for (const Ring& r : rings) {
        // The vertex at s = slices lies where s = 0 does, but with u = 1. Sharing one vertex would
        // make the last slice run u back to 0, squeezing the whole texture into it.
        for (int s = 0; s <= slices; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
            const float c = std::cos(a);
            const float sn = std::sin(a);
            g.vertices.push_back({{r.radius * c, r.y, r.radius * sn},
                                  Vec3{r.nr * c, r.ny, r.nr * sn}.normalized(),
                                  static_cast<float>(s) / static_cast<float>(slices), r.v});
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    // Adding 1 on the left, rather than subtracting it from the size, keeps an empty profile from
    // wrapping round to a huge count.
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
            const std::uint32_t a = base + i * row + s;
            const std::uint32_t b = a + row;
            g.indices.insert(g.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

void add_cap(MeshGeometry& g, float y, float radius, bool up, int slices) {
    // A cap shares no vertices with the side it closes: its normals point along y, and shared ones
    // would shade the rim as if it were rounded.
    const auto centre = static_cast<std::uint32_t>(g.vertices.size());
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    g.vertices.push_back({{0, y, 0}, n, 0.5f, 0.5f});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        g.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a),
                              0.5f + 0.5f * std::sin(a)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        const std::uint32_t a = centre + 1 + s;
        if (up) {
            g.indices.insert(g.indices.end(), {centre, a + 1, a});
        } else {
            g.indices.insert(g.indices.end(), {centre, a, a + 1});
        }
    }
}

// Winds every triangle so that its face normal agrees with its vertex
// normals; the renderer culls by that winding.
MeshGeometry oriented(MeshGeometry g) {
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const MeshVertex& a = g.vertices[g.indices[i]];
        const MeshVertex& b = g.vertices[g.indices[i + 1]];
        const MeshVertex& c = g.vertices[g.indices[i + 2]];
        const Vec3 face = (b.position - a.position).cross(c.position - a.position);
        // The cross product points to the side from which a, b, c run counter-clockwise. Only the
        // sign matters, so neither vector is normalised. A triangle without area, as at a pole,
        // gives 0 and stays as it is.
        if (face.dot(a.normal + b.normal + c.normal) < 0.0f) std::swap(g.indices[i + 1], g.indices[i + 2]);
    }
    return g;
}

}  // namespace

MeshGeometry MeshGeometry::box(int tiles_x, int tiles_y, int tiles_z) {
    MeshGeometry g;
    const float h = 0.5f;
    const int x = std::max(1, tiles_x), y = std::max(1, tiles_y), z = std::max(1, tiles_z);
    // Each face has its own corners, so shading breaks cleanly at the edges: one tile each way
    // makes 24 vertices and 36 indices. On the four upright sides u runs rightwards and v upwards,
    // seen from outside.
    add_grid(g, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, z, y);   // left
    add_grid(g, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, z, y);     // right
    // For the bottom and top, du × dv points against the normal given, so oriented() turns their
    // triangles over.
    add_grid(g, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, x, z);   // bottom
    add_grid(g, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, x, z);     // top
    add_grid(g, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, x, y);   // back
    add_grid(g, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, x, y);     // front
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::plane(int tiles) { return plane(tiles, tiles); }

MeshGeometry MeshGeometry::plane(int tiles_x, int tiles_z) {
    MeshGeometry g;
    add_grid(g, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, std::max(1, tiles_x), std::max(1, tiles_z));
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::sphere(int slices, int stacks) {
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        // The minus sign starts at the bottom pole. With 16 stacks, ring 0 lies at y = -0.5, ring
        // 8 is the equator at radius 0.5, and ring 16 lies at y = 0.5.
        const float y = -std::cos(phi);
        const float r = std::sin(phi);
        rings.push_back({0.5f * r, 0.5f * y, r, y, static_cast<float>(i) / static_cast<float>(stacks)});
    }
    MeshGeometry g;
    add_revolution(g, rings, slices);
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::hemisphere(int slices, int stacks) {
    std::vector<Ring> rings;
    // The dome stands on y = 0 and rises to 0.5. No cap is added, so it is open underneath.
    add_upper_arc(rings, stacks, 0.5f, 0.0f, 0.0f, 1.0f);
    MeshGeometry g;
    add_revolution(g, rings, slices);
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::cylinder(int slices) {
    MeshGeometry g;
    // Two rings make the wall, since nothing changes between them but y and v.
    add_revolution(g, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, slices);
    add_cap(g, 0.5f, 0.5f, true, slices);
    add_cap(g, -0.5f, 0.5f, false, slices);
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::capsule(int slices, int cap_stacks) {
    // Radius 0.25 relative to height 1 keeps a unit-size capsule as slim as a body.
    const float radius = 0.25f;
    // The caps' centres sit this far above and below the origin: 0.25, leaving a straight wall
    // from -0.25 to 0.25.
    const float half_body = 0.5f - radius;
    std::vector<Ring> rings;
    for (int i = 0; i <= cap_stacks; ++i) {
        const float phi = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(cap_stacks);
        const float y = -std::cos(phi);
        const float r = std::sin(phi);
        // The width is doubled to a radius of 0.5 while the cap stays 0.25 tall, so the caps
        // become round at size (1, 2, 1).
        rings.push_back({radius * 2.0f * r, -half_body + radius * y, r, y, 0.5f * static_cast<float>(i) / cap_stacks});
    }
    // The first ring here and the last one above are joined like any other two, which makes the
    // straight wall. Both carry v = 0.5.
    add_upper_arc(rings, cap_stacks, radius, half_body, 0.5f, 0.5f);
    MeshGeometry g;
    add_revolution(g, rings, slices);
    return oriented(std::move(g));
}

// The tip is a ring of radius 0, not one vertex, so that each slice keeps its own normal there.
MeshGeometry MeshGeometry::cone(int slices) {
    MeshGeometry g;
    // Side normals lean up by the slope of a cone of radius 0.5 and height 1.
    add_revolution(g, {{0.5f, -0.5f, 1.0f, 0.5f, 0}, {0.0f, 0.5f, 1.0f, 0.5f, 1}}, slices);
    add_cap(g, -0.5f, 0.5f, false, slices);
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::torus(int rings, int sides, float tube) {
    MeshGeometry g;
    // Keeps the outer edge at 0.5 whatever the tube: 0.12 gives 0.38, and a hole of radius 0.26.
    const float major = 0.5f - tube;
    for (int i = 0; i <= rings; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= sides; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 n{std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)};
            const Vec3 centre{major * std::cos(a), 0, major * std::sin(a)};
            g.vertices.push_back({centre + n * tube, n, static_cast<float>(i) / rings, static_cast<float>(j) / sides});
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
            // No base is needed, as the mesh starts empty. The seam is doubled both ways, so a + 1
            // and b + 1 never have to wrap.
            const std::uint32_t a = i * row + j;
            const std::uint32_t b = a + row;
            g.indices.insert(g.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::disc(int slices) {
    MeshGeometry g;
    const Vec3 n{0, 1, 0};
    g.vertices.push_back({{0, 0, 0}, n, 0.5f, 1.0f});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        g.vertices.push_back({{0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, n, 0.5f, 0.0f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        // Vertex 0 is the centre, so rim point s has index s + 1.
        g.indices.insert(g.indices.end(), {0, s + 2, s + 1});
    }
    return oriented(std::move(g));
}

MeshGeometry MeshGeometry::ring_band(int slices) {
    MeshGeometry g;
    const Vec3 n{0, 1, 0};
    for (int s = 0; s <= slices; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        const Vec3 rim{0.5f * std::cos(a), 0, 0.5f * std::sin(a)};
        g.vertices.push_back({rim * 0.8f, n, 0.5f, 0.0f});
        g.vertices.push_back({rim, n, 0.5f, 1.0f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        // Inner points have even indices and rim points odd ones. Step 1 joins 2, 3, 4 and 5.
        const std::uint32_t i = 2 * s;
        g.indices.insert(g.indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    }
    return oriented(std::move(g));
}

void MeshGeometry::append(const MeshGeometry& other, const Vec3& offset, const Vec3& scale) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Normals scale by the inverse to stay square to a stretched surface: scale (2, 1, 1) turns
    // (0.71, 0.71, 0) into (0.45, 0.89, 0). The tests avoid dividing by zero.
    const Vec3 inv{scale.x != 0 ? 1.0f / scale.x : 0, scale.y != 0 ? 1.0f / scale.y : 0,
                   scale.z != 0 ? 1.0f / scale.z : 0};
    // `other` must not be this same mesh, as the loop reads its vertices while pushing into ours.
    for (MeshVertex v : other.vertices) {
        v.position = v.position.scaled(scale) + offset;
        v.normal = v.normal.scaled(inv).normalized();
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void MeshGeometry::bounds(Vec3& lo, Vec3& hi) const {
    if (vertices.empty()) {
        lo = hi = {};
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    lo = hi = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
}

}  // namespace platform
