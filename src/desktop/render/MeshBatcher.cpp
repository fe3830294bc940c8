/*
 * Merges many small meshes into one vertex and one index buffer and draws them in a few runs. A
 * frame goes clear(), add() for each mesh, then draw(), which compares the new groups with what
 * was placed last time. If the layout matches, move_changed() rewrites only the groups with a
 * changed matrix; otherwise lay_out() rebuilds everything. The groups hold this frame's request,
 * while the placed records mirror what the buffers contain, so both must be kept in step with each
 * upload.
 */
#include "desktop/render/MeshBatcher.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "desktop/render/GlState.h"
#include "platform/render/Material.h"

namespace platform {

void describe_batch_vertices() {
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, material)));
}

MeshBatcher::MeshBatcher() {
    glGenVertexArrays(1, &vao_);
    gl_state::bind_vertex_array(vao_);
    // The pointers described below refer to this buffer by name, and the index binding is stored
    // in the vertex array, so neither is set again at draw time.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
    describe_batch_vertices();
}

MeshBatcher::~MeshBatcher() {
    glDeleteVertexArrays(1, &vao_);
    gl_state::forget();  // its name may come back for another
}

void MeshBatcher::clear() {
    // Only the mesh lists are emptied, not the groups, so their memory is reused; groups past
    // `used_` are empty already.
    for (std::size_t g = 0; g < used_; ++g) groups_[g].meshes.clear();
    used_ = 0;
}

void MeshBatcher::add(const Material* material, bool textured, std::size_t index, const MeshGeometry& geometry,
                      const Mat4& model) {
    // A linear search, so its cost grows with the number of distinct material and texturing pairs.
    // The same material drawn both plain and textured makes two groups.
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

bool MeshBatcher::same_layout() const {
    if (used_ != placed_used_) return false;
    for (std::size_t g = 0; g < used_; ++g) {
        const Group& now = groups_[g];
        const Placed& then = placed_[g];
        if (now.material != then.material || now.textured != then.textured || now.meshes.size() != then.meshes.size()) {
            return false;
        }
        // Geometry is compared by address and the models are not looked at. A mesh's vertex and
        // index data must therefore stay unchanged while it is placed, and a mesh that merely
        // moved keeps the layout.
        for (std::size_t m = 0; m < now.meshes.size(); ++m) {
            if (now.meshes[m].geometry != then.meshes[m].geometry) return false;
        }
    }
    return true;
}

// Every group anew: its place in the buffers, its run, its row in the run.
void MeshBatcher::lay_out() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    run_materials_.clear();
    if (placed_.size() < used_) placed_.resize(used_);
    for (std::size_t g = 0; g < used_; ++g) {
        const Group& group = groups_[g];
        // Plain groups all count as texture 0, so differing materials do not split a plain run.
        const int texture = group.textured ? static_cast<int>(group.material->properties().texture) : 0;
        // A full run is closed too: 40 plain groups in a row make one run of 32 and one of 8, and
        // the 33rd group starts again at row 0.
        if (runs_.empty() || runs_.back().textured != group.textured || runs_.back().texture != texture ||
            runs_.back().groups == kRows) {
            runs_.push_back({g, 0, static_cast<int>(indices_.size()), 0, group.textured, texture});
        }
        Run& run = runs_.back();
        Placed& placed = placed_[g];
        placed.material = group.material;
        placed.textured = group.textured;
        // The models are copied along with the geometry pointers, as the next frame is compared
        // with them.
        placed.meshes.assign(group.meshes.begin(), group.meshes.end());
        placed.first_vertex = vertices_.size();
        // The row is the group's position within its run, not among all groups; the count goes up
        // in the same step.
        placed.row = static_cast<float>(run.groups++);
        run_materials_.push_back(group.material);
        for (const Member& mesh : group.meshes) append_moved(*mesh.geometry, mesh.model, placed.row, vertices_, indices_);
        placed.vertex_count = vertices_.size() - placed.first_vertex;
        run.index_count = static_cast<int>(indices_.size()) - run.first_index;
    }
    placed_used_ = used_;
    vbo_.upload(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(BatchVertex));
    ibo_.upload(GL_ELEMENT_ARRAY_BUFFER, indices_.data(), indices_.size() * sizeof(std::uint32_t));
    moved_last_ = vertices_.size();
}

// The same layout: only the groups with a mesh that moved are moved again.
void MeshBatcher::move_changed() {
    moved_last_ = 0;
    for (std::size_t g = 0; g < used_; ++g) {
        const Group& group = groups_[g];
        Placed& placed = placed_[g];
        bool moved = false;
        for (std::size_t m = 0; m < group.meshes.size() && !moved; ++m) {
            // A byte comparison: a change of 0 to -0 counts as movement, which costs a needless
            // rewrite but no error.
            moved = std::memcmp(group.meshes[m].model.m, placed.meshes[m].model.m, sizeof(Mat4::m)) != 0;
        }
        if (!moved) continue;
        // One moved mesh rewrites its whole group, in the order lay_out() used, so each vertex
        // lands in its old place and the indices stay valid.
        BatchVertex* out = vertices_.data() + placed.first_vertex;
        for (std::size_t m = 0; m < group.meshes.size(); ++m) {
            const Member& mesh = group.meshes[m];
            move_into(*mesh.geometry, mesh.model, placed.row, out);
            out += mesh.geometry->vertices.size();
            // Without this the group would count as moved in every later frame.
            placed.meshes[m].model = mesh.model;
        }
        vbo_.update(GL_ARRAY_BUFFER, placed.first_vertex * sizeof(BatchVertex), vertices_.data() + placed.first_vertex,
                    placed.vertex_count * sizeof(BatchVertex));
        moved_last_ += placed.vertex_count;
    }
}

void MeshBatcher::draw(Bind bind) {
    if (used_ == 0) return;
    // Bound before any upload, because the index buffer binding belongs to the bound vertex array
    // and must not be changed in another one.
    gl_state::bind_vertex_array(vao_);
    if (same_layout()) {
        move_changed();
    } else {
        lay_out();
    }
    std::size_t row = 0;
    for (const Run& run : runs_) {
        // front() exists, since add() puts a mesh into each group it opens. `row` here is where
        // the run's materials begin in the joint list, and moves on by the run's group count.
        bind(groups_[run.first_group].meshes.front().index, run.textured, run_materials_.data() + row, run.groups);
        row += run.groups;
        // The last argument is a byte offset: a run starting at index 300 begins 1200 bytes into
        // the buffer.
        glDrawElements(GL_TRIANGLES, run.index_count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first_index) *
                                                     sizeof(std::uint32_t)));
    }
}

namespace {

// The normal is multiplied by the transpose of `inv`, which keeps it perpendicular under uneven
// scaling: with x scaled by 2, (0.6, 0.8, 0) becomes (0.3, 0.8, 0). Its length is not restored
// here.
BatchVertex moved(const MeshVertex& v, const Mat4& m, const Mat4& inv, float material) {
    const Vec3& n = v.normal;
    const Vec3 normal{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                      inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                      inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
    return {m.transform_point(v.position), normal, v.u, v.v, material};
}

}  // namespace

void append_moved(const MeshGeometry& g, const Mat4& m, float material, std::vector<BatchVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
    const Mat4 inv = m.inverse();
    // The mesh's own indices count from 0, so they are shifted by the vertices already there:
    // after 100 vertices, index 2 becomes 102. It must be read before the new vertices go in.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : g.vertices) vertices.push_back(moved(v, m, inv, material));
    for (const std::uint32_t i : g.indices) indices.push_back(base + i);
}

void move_into(const MeshGeometry& g, const Mat4& m, float material, BatchVertex* out) {
    // The inverse is worked out once per mesh and shared by its vertices. No indices are written,
    // as the ones from append_moved() still fit.
    const Mat4 inv = m.inverse();
    for (const MeshVertex& v : g.vertices) *out++ = moved(v, m, inv, material);
}

}  // namespace platform
