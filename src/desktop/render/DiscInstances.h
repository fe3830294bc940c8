#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class MeshGeometry;

// A flat disc on the ground (MeshGeometry::disc: 1 in its middle, 0 at its
// rim in the second texture coordinate) drawn many times in one instanced
// draw. Each instance is a record of floats: its centre and width (a vec4 at
// attribute 3), then `extra` floats of its own (at attribute 4).
class DiscInstances {
public:
    DiscInstances(int slices, int extra);
    // Another flat shape of that unit size in place of the disc (a ring's band).
    DiscInstances(const MeshGeometry& shape, int extra);
    ~DiscInstances();
    DiscInstances(const DiscInstances&) = delete;
    DiscInstances& operator=(const DiscInstances&) = delete;

    // `count` records of 4 + extra floats each, with the program and the
    // blending already set.
    void draw(const float* records, std::size_t count);

private:
    std::uint32_t vao_ = 0;
    std::uint32_t mesh_vbo_ = 0;
    std::uint32_t mesh_ibo_ = 0;
    std::uint32_t instance_vbo_ = 0;
    int indices_ = 0;
    int stride_ = 0;
};

}  // namespace platform
