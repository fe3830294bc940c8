#include "desktop/render/MeshBatcher.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "desktop/render/GlState.h"
#include "desktop/render/GpuMesh.h"

namespace platform {

MeshBatcher::MeshBatcher() {
    glGenVertexArrays(1, &vao_);
    gl_state::bind_vertex_array(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
    GpuMesh::describe_vertices();
}

MeshBatcher::~MeshBatcher() {
    glDeleteVertexArrays(1, &vao_);
    gl_state::forget();  // its name may come back for another
}

void MeshBatcher::clear() {
    for (std::size_t g = 0; g < used_; ++g) groups_[g].meshes.clear();
    used_ = 0;
}

void MeshBatcher::add(const Material* material, bool textured, std::size_t index, const MeshGeometry& geometry,
                      const Mat4& model) {
    std::size_t g = 0;
    while (g < used_ && (groups_[g].material != material || groups_[g].textured != textured)) ++g;
    if (g == used_) {
        if (used_ == groups_.size()) groups_.push_back({});
        Group& fresh = groups_[used_++];
        fresh.material = material;
        fresh.textured = textured;
    }
    groups_[g].meshes.push_back({index, &geometry, model});
}

bool MeshBatcher::same_as_uploaded() const {
    if (used_ != uploaded_used_) return false;
    for (std::size_t g = 0; g < used_; ++g) {
        const Group& now = groups_[g];
        const Group& then = uploaded_[g];
        if (now.material != then.material || now.textured != then.textured || now.meshes.size() != then.meshes.size()) {
            return false;
        }
        for (std::size_t m = 0; m < now.meshes.size(); ++m) {
            const Member& a = now.meshes[m];
            const Member& b = then.meshes[m];
            if (a.geometry != b.geometry || std::memcmp(a.model.m, b.model.m, sizeof a.model.m) != 0) return false;
        }
    }
    return true;
}

void MeshBatcher::draw(Bind bind) {
    if (used_ == 0) return;
    gl_state::bind_vertex_array(vao_);
    uploaded_last_ = !same_as_uploaded();
    if (uploaded_last_) {
        vertices_.clear();
        indices_.clear();
        for (std::size_t g = 0; g < used_; ++g) {
            Group& group = groups_[g];
            group.first_index = static_cast<int>(indices_.size());
            for (const Member& mesh : group.meshes) append_moved(*mesh.geometry, mesh.model, vertices_, indices_);
            group.index_count = static_cast<int>(indices_.size()) - group.first_index;
        }
        vbo_.upload(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(MeshVertex));
        ibo_.upload(GL_ELEMENT_ARRAY_BUFFER, indices_.data(), indices_.size() * sizeof(std::uint32_t));
        // Kept for the next frame to compare with, the lists' room reused.
        if (uploaded_.size() < used_) uploaded_.resize(used_);
        for (std::size_t g = 0; g < used_; ++g) {
            uploaded_[g].material = groups_[g].material;
            uploaded_[g].textured = groups_[g].textured;
            uploaded_[g].meshes.assign(groups_[g].meshes.begin(), groups_[g].meshes.end());
            uploaded_[g].first_index = groups_[g].first_index;
            uploaded_[g].index_count = groups_[g].index_count;
        }
        uploaded_used_ = used_;
    }
    for (std::size_t g = 0; g < used_; ++g) {
        const Group& group = uploaded_[g];
        bind(group.material, group.textured, groups_[g].meshes.front().index);
        glDrawElements(GL_TRIANGLES, group.index_count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(group.first_index) *
                                                     sizeof(std::uint32_t)));
    }
}

void append_moved(const MeshGeometry& g, const Mat4& m, std::vector<MeshVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
    const Mat4 inv = m.inverse();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : g.vertices) {
        const Vec3& n = v.normal;
        const Vec3 normal{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                          inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                          inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
        vertices.push_back({m.transform_point(v.position), normal, v.u, v.v});
    }
    for (const std::uint32_t i : g.indices) indices.push_back(base + i);
}

}  // namespace platform
