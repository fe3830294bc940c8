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
// draw. By day it draws nothing.
class LightPools {
public:
    LightPools();
    ~LightPools();
    LightPools(const LightPools&) = delete;
    LightPools& operator=(const LightPools&) = delete;

    // True when it drew (and so changed the program in use).
    bool draw(const Scene& scene, const SceneView& view);
    // Pools drawn by the last frame.
    std::size_t last_count() const { return pools_.size(); }

private:
    struct Pool {
        float x, y, z, size;
        float r, g, b;
    };
    ShaderProgram program_;
    DiscInstances instances_;
    std::vector<Pool> pools_;  // kept between frames: a steady frame allocates nothing
};

}  // namespace platform
