#pragma once

#include <cstdint>
#include <vector>

#include "desktop/render/DiscInstances.h"
#include "desktop/render/ShaderProgram.h"
#include "platform/core/Vec3.h"

namespace platform {

struct SceneView;

// Soft dark discs under the objects that cast shadows, laid on the highest
// surface beneath each one, so children and rides stand on the ground
// instead of floating above it. Cheap enough for every quality level that
// wants shadows: every disc of a frame goes in one instanced draw.
class BlobShadows {
public:
    BlobShadows();
    ~BlobShadows();
    BlobShadows(const BlobShadows&) = delete;
    BlobShadows& operator=(const BlobShadows&) = delete;

    struct Box {
        Vec3 lo;
        Vec3 hi;
    };
    struct Caster {
        Box bounds;
        bool figure;  // a character: always shadowed when shadows are on
    };

    // Receivers are every drawn mesh's world box.
    void draw(const std::vector<Caster>& casters, const std::vector<Box>& receivers, const SceneView& view);

    // Height of the highest receiver top under (x, z) no higher than `below`
    // (plus a little), or nothing.
    static bool ground_under(const std::vector<Box>& receivers, float x, float z, float below, float& height);

private:
    struct Disc {
        float x, y, z, size;
        float strength;
    };
    ShaderProgram program_;
    DiscInstances instances_;
    std::vector<Disc> discs_;  // kept between frames: a steady frame allocates nothing
};

}  // namespace platform
