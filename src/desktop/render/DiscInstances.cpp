#include "desktop/render/DiscInstances.h"

#include <GLES3/gl3.h>

#include "desktop/render/GlState.h"
#include "desktop/render/GpuMesh.h"
#include "desktop/render/MeshGeometry.h"

namespace platform {

DiscInstances::DiscInstances(int slices, int extra) : stride_((4 + extra) * static_cast<int>(sizeof(float))) {
    const MeshGeometry disc = MeshGeometry::disc(slices);
    indices_ = static_cast<int>(disc.indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &mesh_vbo_);
    glGenBuffers(1, &mesh_ibo_);
    gl_state::bind_vertex_array(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.vertices.size() * sizeof(MeshVertex)),
                 disc.vertices.data(), GL_STATIC_DRAW);
    GpuMesh::describe_vertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.indices.size() * sizeof(std::uint32_t)),
                 disc.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride_, nullptr);
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, extra, GL_FLOAT, GL_FALSE, stride_, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(4, 1);
}

DiscInstances::~DiscInstances() {
    glDeleteBuffers(1, &mesh_ibo_);
    glDeleteBuffers(1, &mesh_vbo_);
    glDeleteVertexArrays(1, &vao_);
    gl_state::forget();  // its name may come back for another
}

void DiscInstances::draw(const float* records, std::size_t count) {
    gl_state::bind_vertex_array(vao_);
    instances_.upload(GL_ARRAY_BUFFER, records, count * static_cast<std::size_t>(stride_));
    glDrawElementsInstanced(GL_TRIANGLES, indices_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace platform
