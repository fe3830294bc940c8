#include "desktop/render/DiscInstances.h"

#include <GLES3/gl3.h>

#include "desktop/render/GpuMesh.h"
#include "desktop/render/MeshGeometry.h"

namespace platform {

DiscInstances::DiscInstances(int slices, int extra) : DiscInstances(MeshGeometry::disc(slices), extra) {}

DiscInstances::DiscInstances(const MeshGeometry& disc, int extra)
    : stride_((4 + extra) * static_cast<int>(sizeof(float))) {
    indices_ = static_cast<int>(disc.indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &mesh_vbo_);
    glGenBuffers(1, &mesh_ibo_);
    glGenBuffers(1, &instance_vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.vertices.size() * sizeof(MeshVertex)),
                 disc.vertices.data(), GL_STATIC_DRAW);
    GpuMesh::describe_vertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.indices.size() * sizeof(std::uint32_t)),
                 disc.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride_, nullptr);
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, extra, GL_FLOAT, GL_FALSE, stride_, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);
}

DiscInstances::~DiscInstances() {
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteBuffers(1, &mesh_ibo_);
    glDeleteBuffers(1, &mesh_vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void DiscInstances::draw(const float* records, std::size_t count) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * static_cast<std::size_t>(stride_)), records,
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, indices_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace platform
