/*
 * Draws many copies of one flat shape with a single indexed call. The constructor fixes the vertex
 * layout in a vertex array: eight mesh floats followed by the record. draw() then writes each
 * shape vertex out once per record, uploads the result, and extends the index list only when a
 * frame has more discs than any before it. The indices depend on the shape and the count alone, so
 * smaller frames reuse the front of the list.
 */
#include "desktop/render/DiscInstances.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "desktop/render/GlState.h"

namespace platform {

namespace {
// A vertex: the disc's own position, normal and texture coordinates, then its record.
constexpr int kMeshFloats = 8;
}  // namespace

DiscInstances::DiscInstances(int slices, int extra) : DiscInstances(MeshGeometry::disc(slices), extra) {}

DiscInstances::DiscInstances(const MeshGeometry& shape, int extra) : disc_(shape), record_floats_(4 + extra) {
    static_assert(sizeof(MeshVertex) == kMeshFloats * sizeof(float), "a disc's vertex is its eight floats");
    glGenVertexArrays(1, &vao_);
    gl_state::bind_vertex_array(vao_);
    // The attribute pointers below record whichever array buffer is bound when they are set, and
    // the vertex array remembers the element buffer, so both are bound first.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    // With one extra float a vertex is 8 + 5 = 13 floats, 52 bytes; the record then starts at byte
    // 32 and its extra part at byte 48.
    const auto stride = static_cast<GLsizei>((kMeshFloats + record_floats_) * sizeof(float));
    const auto at = [](int floats) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(floats) * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(kMeshFloats));
    glEnableVertexAttribArray(4);
    // OpenGL takes one to four components per attribute, so `extra` has to stay in that range.
    glVertexAttribPointer(4, extra, GL_FLOAT, GL_FALSE, stride, at(kMeshFloats + 4));
}

DiscInstances::~DiscInstances() {
    glDeleteVertexArrays(1, &vao_);
    gl_state::forget();  // its name may come back for another
}

void DiscInstances::draw(const float* records, std::size_t count) {
    if (count == 0) return;
    // The element buffer binding belongs to the bound vertex array, so this comes before the index
    // upload as well as the draw.
    gl_state::bind_vertex_array(vao_);
    const std::size_t per_vertex = static_cast<std::size_t>(kMeshFloats + record_floats_);
    // The size matches exactly what the loops below write through `out`, which has no bounds check
    // of its own.
    vertex_data_.resize(count * disc_.vertices.size() * per_vertex);
    float* out = vertex_data_.data();
    for (std::size_t d = 0; d < count; ++d) {
        const float* record = records + d * static_cast<std::size_t>(record_floats_);
        for (const MeshVertex& v : disc_.vertices) {
            const float mesh[kMeshFloats] = {v.position.x, v.position.y, v.position.z, v.normal.x,
                                             v.normal.y,   v.normal.z,   v.u,          v.v};
            for (const float f : mesh) *out++ = f;
            for (int i = 0; i < record_floats_; ++i) *out++ = record[i];
        }
    }
    vertices_.upload(GL_ARRAY_BUFFER, vertex_data_.data(), vertex_data_.size() * sizeof(float));
    // The indices only grow with the number of discs.
    if (count > indexed_discs_) {
        index_data_.clear();
        for (std::size_t d = 0; d < count; ++d) {
            // Each disc's vertices follow the previous disc's, so disc 2 of a shape with 18
            // vertices starts at vertex 36.
            const auto base = static_cast<std::uint32_t>(d * disc_.vertices.size());
            for (const std::uint32_t i : disc_.indices) index_data_.push_back(base + i);
        }
        indices_.upload(GL_ELEMENT_ARRAY_BUFFER, index_data_.data(), index_data_.size() * sizeof(std::uint32_t));
        // After a frame of 10 discs, a frame of 4 skips this block and draws only the first 4
        // discs' indices.
        indexed_discs_ = count;
    }
    // The null pointer is an offset of zero into the bound element buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * disc_.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace platform
