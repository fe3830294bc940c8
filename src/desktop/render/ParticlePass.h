#pragma once

#include <cstdint>
#include <vector>

#include "desktop/render/ShaderProgram.h"

namespace platform {

class ParticleEmitter;
class Scene;
struct SceneView;
struct QualityProfile;

// Falling snow, sparkles and splashes of every active ParticleEmitter. The
// points are placed on the GPU from their index and the clock, so an
// emitter costs one draw call and no buffers.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void draw(const Scene& scene, const SceneView& view, const QualityProfile& quality);

private:
    ShaderProgram program_;
    std::uint32_t vao_ = 0;
    std::vector<const ParticleEmitter*> emitters_;  // kept between frames: a steady frame allocates nothing
};

}  // namespace platform
