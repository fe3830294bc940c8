#pragma once

#include <vector>

#include "desktop/ShaderProgram.h"
#include "platform/core/Vec3.h"

namespace platform {

class MeshLibrary;
struct SceneView;

// Soft dark discs under the objects that cast shadows, laid on the highest
// surface beneath each one, so children and rides stand on the ground
// instead of floating above it. Cheap enough for every quality level that
// wants shadows.
class BlobShadows {
public:
    BlobShadows();

    struct Box {
        Vec3 lo;
        Vec3 hi;
    };
    struct Caster {
        Box bounds;
        bool figure;  // a character: always shadowed when shadows are on
    };

    // Receivers are every drawn mesh's world box.
    void draw(const std::vector<Caster>& casters, const std::vector<Box>& receivers, const SceneView& view,
              MeshLibrary& meshes);

    // Height of the highest receiver top under (x, z) no higher than `below`
    // (plus a little), or nothing.
    static bool ground_under(const std::vector<Box>& receivers, float x, float z, float below, float& height);

private:
    ShaderProgram program_;
};

}  // namespace platform
