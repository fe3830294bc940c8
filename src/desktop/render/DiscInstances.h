#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "desktop/render/MeshGeometry.h"
#include "desktop/render/StreamBuffer.h"

namespace platform {

// Flat discs on the ground (MeshGeometry::disc: 1 in its middle, 0 at its
// rim in the second texture coordinate), any number of them in one draw.
// Each disc is a record of floats: its centre and width (a vec4 at
// attribute 3), then `extra` floats of its own (at attribute 4). Every
// vertex of a disc carries its disc's record, so the vertex shader places
// it exactly as it would an instance of one disc, without an instanced
// draw: a software rasteriser runs its whole pipeline once per instance.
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
    MeshGeometry disc_;
    int record_floats_ = 0;
    std::uint32_t vao_ = 0;
    StreamBuffer vertices_;
    StreamBuffer indices_;
    std::vector<float> vertex_data_;        // kept between frames: a steady frame allocates nothing
    std::vector<std::uint32_t> index_data_;
    std::size_t indexed_discs_ = 0;  // the discs the index buffer covers
};

}  // namespace platform
