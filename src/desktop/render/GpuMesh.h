#pragma once

#include <cstdint>

#include "desktop/render/MeshGeometry.h"

namespace platform {

// A mesh uploaded to the GPU: position, normal and uv attributes at
// locations 0, 1 and 2.
class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshGeometry& geometry);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    int index_count() const { return index_count_; }

    // Points attributes 0, 1 and 2 of the bound vertex array at MeshVertex
    // records in the bound array buffer.
    static void describe_vertices();

private:
    void release();
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
    std::uint32_t ibo_ = 0;
    int index_count_ = 0;
};

}  // namespace platform
