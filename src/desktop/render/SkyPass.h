#pragma once

#include <cstdint>
#include <optional>

#include "desktop/render/ShaderProgram.h"
#include "platform/core/Vec3.h"
#include "platform/core/Color.h"

namespace platform {

class Material;
struct SceneView;

// The sky of a sky material: a gradient from the horizon to the zenith, a
// glow and a disc where the sun stands, and clouds, overcast or stars by the
// material's texture. Drawn after the opaque meshes, just in front of the far
// plane, so that only the pixels the park leaves open are touched; it covers
// every such pixel, so the picture needs no colour clear.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // `sky` may be null: a clear day sky with clouds. With `ground_below`
    // the caller promises that a floor covers every view ray that falls
    // more steeply than that (the y of a unit direction, see
    // steep_rays_caught), and the grid rows wholly below it are left out.
    void draw(const Material* sky, const Color& sun_color, const SceneView& view, std::optional<float> ground_below);

    // A flat floor whose top is at `top`, spanning x and z from `lo` to
    // `hi`, catches every ray from `eye` that falls more steeply than the
    // returned y (of a unit direction) between `near` and `far` metres
    // (nearer than the near plane the floor is clipped away, farther than
    // the far plane too); nothing when it catches none for sure.
    static std::optional<float> steep_rays_caught(const Vec3& eye, float top, float lo_x, float lo_z, float hi_x,
                                                  float hi_z, float near, float far);

    // What the sky's texture asks for: 0 plain, 1 stars, 2 clouds, 3 overcast.
    static int pattern(const Material* sky);

    static constexpr int kColumns = 24;
    static constexpr int kRows = 24;
    static constexpr int kStars = 3000;

private:
    void set_up();

    ShaderProgram sky_;
    ShaderProgram sun_;
    ShaderProgram stars_;
    std::uint32_t grid_vao_ = 0;
    std::uint32_t grid_vbo_ = 0;
    std::uint32_t grid_ibo_ = 0;
    int grid_indices_ = 0;
    std::uint32_t stars_vao_ = 0;
    std::uint32_t stars_vbo_ = 0;
    std::uint32_t point_vao_ = 0;
    std::uint32_t clouds_ = 0;
    float max_point_size_ = 64.0f;
};

}  // namespace platform
