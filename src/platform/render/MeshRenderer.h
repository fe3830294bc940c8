#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace platform {

class Material;

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Cone, Plane, Torus, Character };

// Draws one primitive shape in the object's frame, sized by `size` before the
// object's own scale is applied, offset by `offset`.
class MeshRenderer : public Component {
public:
    MeshRenderer(MeshShape shape, Material* material, Vec3 size = Vec3::one(), Vec3 offset = {})
        : shape_(shape), material_(material), size_(size), offset_(offset) {}

    MeshShape shape() const { return shape_; }
    Material* material() const { return material_; }
    void set_material(Material* m) { material_ = m; }
    const Vec3& size() const { return size_; }
    const Vec3& offset() const { return offset_; }
    bool cast_shadows = true;
    // Drawn only under a dark sky (a ride's light bulbs): by day no draw pays for it.
    bool only_in_the_dark = false;
    // Metres from the eye: a small detail drawn only while nearer than
    // `shown_within`, or a plainer stand-in drawn only from `shown_beyond`
    // on (0: at any distance).
    float shown_within = 0.0f;
    float shown_beyond = 0.0f;

private:
    MeshShape shape_;
    Material* material_;
    Vec3 size_;
    Vec3 offset_;
};

}  // namespace platform
