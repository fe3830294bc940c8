#pragma once

#include <cstdint>
#include <vector>

#include "desktop/render/DiscInstances.h"
#include "desktop/render/ShaderProgram.h"

namespace platform {

class Scene;
struct SceneView;

// The pools of light on the ground at night (LightPool components): each a
// disc added onto what is drawn beneath it, all of a frame in one instanced
// draw. By day it draws none. The rings that mark a spot on the ground
// (GroundRing) are light added the same way, by day and by night, in one
// more instanced draw.
class LightPools {
public:
    LightPools();
    ~LightPools();
    LightPools(const LightPools&) = delete;
    LightPools& operator=(const LightPools&) = delete;

    // True when it drew (and so changed the program in use).
    bool draw(const Scene& scene, const SceneView& view);
    // Pools and rings drawn by the last frame.
    std::size_t last_count() const { return pools_.size(); }
    std::size_t last_ring_count() const { return rings_.size(); }

private:
    struct Pool {
        float x, y, z, size;
        float r, g, b;
    };
    struct Ring {
        float x, y, z, size;
        float r, g, b, inner;  // inner: where the band starts, as a share of the radius
    };
    bool draw_pools(const Scene& scene, const SceneView& view);
    bool draw_rings(const Scene& scene, const SceneView& view);

    ShaderProgram program_;
    DiscInstances instances_;
    std::vector<Pool> pools_;  // kept between frames: a steady frame allocates nothing
    ShaderProgram ring_program_;
    DiscInstances ring_instances_;
    std::vector<Ring> rings_;
};

}  // namespace platform
