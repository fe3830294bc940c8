/*
 * Holds one indexed triangle mesh in GL objects and draws it with a single call. The constructor
 * fills the buffers once and records the attribute layout in a vertex array, so draw() has only
 * that array to bind. Ownership is by the three names: a move hands them over and leaves zeros,
 * and zero means nothing to draw or delete. A current GL context is needed for building, drawing
 * and deleting.
 */
#include "desktop/render/GpuMesh.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <utility>

#include "desktop/render/GlState.h"

namespace platform {

GpuMesh::GpuMesh(const MeshGeometry& g) : index_count_(static_cast<int>(g.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Bound first, because the attribute pointers and the index buffer set below are stored in
    // whichever vertex array is bound.
    gl_state::bind_vertex_array(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    describe_vertices();
}

void GpuMesh::describe_vertices() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // The pointer argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this
    // moment, which is why the caller binds that first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
}

GpuMesh::~GpuMesh() { release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)), vbo_(std::exchange(o.vbo_, 0)), ibo_(std::exchange(o.ibo_, 0)),
      index_count_(std::exchange(o.index_count_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    if (this != &o) {
        // The old objects are deleted before their names are overwritten, or they would leak.
        release();
        vao_ = std::exchange(o.vao_, 0);
        vbo_ = std::exchange(o.vbo_, 0);
        ibo_ = std::exchange(o.ibo_, 0);
        index_count_ = std::exchange(o.index_count_, 0);
    }
    return *this;
}

void GpuMesh::release() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        gl_state::forget();  // its name may come back for another
    }
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
    // Zeroed so that a second release, as from the destructor, deletes nothing.
    vao_ = vbo_ = ibo_ = 0;
}

void GpuMesh::draw() const {
    // True of a default-built or moved-from mesh.
    if (vao_ == 0) return;
    gl_state::bind_vertex_array(vao_);
    glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace platform
