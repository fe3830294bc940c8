/*
 * Draws the shadows of a frame as one instanced batch of flat discs. The constructor ties a shared
 * disc mesh and a per-instance buffer together in one vertex array; draw then picks the casters
 * that matter, asks ground_under for the surface beneath each, collects a Disc for each that
 * passes, and uploads them for a single draw call. Construction, drawing and destruction all make
 * GL calls, so each needs the context current.
 */
#include "desktop/BlobShadows.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <cstddef>

#include "desktop/GpuMesh.h"
#include "desktop/MeshGeometry.h"
#include "desktop/SceneView.h"
#include "desktop/ShaderSources.h"

namespace platform {

namespace {
constexpr float kReach = 45.0f;       // metres from the eye
// Casters are taken in the order given, not by distance, so those past this limit get no blob.
constexpr std::size_t kMaxCasters = 96;
constexpr float kMaxFootprint = 8.0f;  // bigger things are buildings, not blobs
}  // namespace

BlobShadows::BlobShadows() : program_("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment) {
    // A blob's rim is soft, so a few slices make it round enough.
    const MeshGeometry disc = MeshGeometry::disc(16);
    indices_ = static_cast<int>(disc.indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &mesh_vbo_);
    glGenBuffers(1, &mesh_ibo_);
    glGenBuffers(1, &disc_vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.vertices.size() * sizeof(MeshVertex)),
                 disc.vertices.data(), GL_STATIC_DRAW);
    GpuMesh::describe_vertices();
    // The vertex array remembers this binding, so draw only has to bind the array to find the
    // indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.indices.size() * sizeof(std::uint32_t)),
                 disc.indices.data(), GL_STATIC_DRAW);
    // One Disc per instance: where it lies, how wide and how dark.
    glBindBuffer(GL_ARRAY_BUFFER, disc_vbo_);
    const auto disc_stride = static_cast<GLsizei>(sizeof(Disc));
    glEnableVertexAttribArray(3);
    // The pointer captures the buffer bound at this moment, so disc_vbo_ must be bound before it.
    // Four floats are read starting at x, which relies on the order of Disc's fields.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, disc_stride, reinterpret_cast<void*>(offsetof(Disc, x)));
    // A divisor of 1 moves on once per disc instead of once per vertex.
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, disc_stride, reinterpret_cast<void*>(offsetof(Disc, strength)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);
    discs_.reserve(kMaxCasters);
}

BlobShadows::~BlobShadows() {
    glDeleteBuffers(1, &disc_vbo_);
    glDeleteBuffers(1, &mesh_ibo_);
    glDeleteBuffers(1, &mesh_vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// `height` is written only when a receiver is found, so use it only after a true result. Box edges
// count as inside.
bool BlobShadows::ground_under(const std::vector<Box>& receivers, float x, float z, float below, float& height) {
    bool found = false;
    for (const Box& r : receivers) {
        if (x < r.lo.x || x > r.hi.x || z < r.lo.z || z > r.hi.z) continue;
        if (r.hi.y > below + 0.05f) continue;
        if (!found || r.hi.y > height) {
            height = r.hi.y;
            found = true;
        }
    }
    return found;
}

void BlobShadows::draw(const std::vector<Caster>& casters, const std::vector<Box>& receivers, const SceneView& view) {
    discs_.clear();
    for (const Caster& c : casters) {
        if (discs_.size() >= kMaxCasters) break;
        const Vec3 centre = (c.bounds.lo + c.bounds.hi) * 0.5f;
        if (Vec3::distance(centre, view.eye) > kReach) continue;
        // The blob is round, so the wider horizontal side sets its size. A box flat in both
        // directions gives 0 and is skipped.
        const float footprint = std::max(c.bounds.hi.x - c.bounds.lo.x, c.bounds.hi.z - c.bounds.lo.z);
        if (footprint > kMaxFootprint || footprint <= 0.0f) continue;
        float ground = 0.0f;
        // The caster's own box must not catch its shadow: look just below its feet.
        if (!ground_under(receivers, centre.x, centre.z, c.bounds.lo.y - 0.02f, ground)) continue;
        // Can be slightly negative: the search starts 0.02 below the feet but allows 0.05 above
        // that, so a top 0.03 over the feet still counts. The clamp below then holds the fade at
        // 1.
        const float height = c.bounds.lo.y - ground;
        // Fades evenly with height: 3 m up gives 0.5 and a strength of 0.225, and from 6 m there
        // is no blob.
        const float fade = std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        // Higher casters get a wider blob: a figure 1 m across and 2 m up gives 1 * 1.3 * 1.2 =
        // 1.56.
        const float size = footprint * (c.figure ? 1.3f : 1.1f) * (1.0f + height * 0.1f);
        discs_.push_back({centre.x, ground + 0.02f, centre.z, size, 0.45f * fade});
    }
    if (discs_.empty()) return;
    program_.use();
    program_.set("u_view_proj", view.view_proj);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blobs are still tested against the scene's depth but do not write their own, so overlapping
    // ones blend instead of hiding each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the discs towards the viewer in depth, which with the 0.02 lift keeps
    // them from flickering against the ground they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, disc_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(discs_.size() * sizeof(Disc)), discs_.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, indices_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(discs_.size()));
    glBindVertexArray(0);
    // These states are set back to fixed values, not to what they were on entry, so blending is
    // off after a draw even if the caller had it on.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
