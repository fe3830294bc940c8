/*
 * Collects mesh numbers by material and texturing, then merges their geometry in world space into
 * one vertex and one index buffer. A frame runs clear, add for the meshes, then draw, which
 * fetches geometry through one callback and sets up state through the other. Slots of groups_ from
 * used_ on are spares whose lists keep their memory for later frames.
 */
#include "desktop/render/MeshBatcher.h"

#include <GLES3/gl3.h>

#include "desktop/render/GpuMesh.h"

namespace platform {

MeshBatcher::MeshBatcher() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this element buffer, which is why draw uploads indices without
    // binding ibo_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    GpuMesh::describe_vertices();
    glBindVertexArray(0);
}

MeshBatcher::~MeshBatcher() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void MeshBatcher::clear() {
    for (std::size_t g = 0; g < used_; ++g) groups_[g].meshes.clear();
    used_ = 0;
}

void MeshBatcher::add(const Material* material, bool textured, std::size_t index) {
    // Searches the groups in use in order; both material and texturing must match.
    std::size_t g = 0;
    while (g < used_ && (groups_[g].material != material || groups_[g].textured != textured)) ++g;
    if (g == used_) {
        if (used_ == groups_.size()) groups_.push_back({});
        // The slot may be a reused one, so its key is written anew; clear() has already emptied
        // its list.
        Group& fresh = groups_[used_++];
        fresh.material = material;
        fresh.textured = textured;
    }
    groups_[g].meshes.push_back(index);
}

void MeshBatcher::draw(const GeometryOf& geometry_of, const Bind& bind) {
    if (used_ == 0) return;
    vertices_.clear();
    indices_.clear();
    // One matrix serves all calls, so geometry_of must set it for each mesh or the last one's
    // value stays.
    Mat4 model = Mat4::identity();
    for (std::size_t g = 0; g < used_; ++g) {
        Group& group = groups_[g];
        group.first_index = static_cast<int>(indices_.size());
        for (const std::size_t mesh : group.meshes) {
            const MeshGeometry& geometry = geometry_of(mesh, model);
            append_moved(geometry, model, vertices_, indices_);
        }
        group.index_count = static_cast<int>(indices_.size()) - group.first_index;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    for (std::size_t g = 0; g < used_; ++g) {
        const Group& group = groups_[g];
        // bind must leave this vertex array bound. A group is opened only when a mesh joins it, so
        // front() exists.
        bind(group.material, group.textured, group.meshes.front());
        // The offset is in bytes: first_index 36 becomes 144.
        glDrawElements(GL_TRIANGLES, group.index_count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(group.first_index) *
                                                     sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

void append_moved(const MeshGeometry& g, const Mat4& m, std::vector<MeshVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
    // Reading the inverse by columns below applies its transpose. Normals are not rescaled to unit
    // length: a uniform scale of 2 leaves them 0.5 long.
    const Mat4 inv = m.inverse();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : g.vertices) {
        const Vec3& n = v.normal;
        const Vec3 normal{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                          inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                          inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
        vertices.push_back({m.transform_point(v.position), normal, v.u, v.v});
    }
    // Shifts indices past the vertices already there: with base 24, index 3 becomes 27.
    for (const std::uint32_t i : g.indices) indices.push_back(base + i);
}

}  // namespace platform
