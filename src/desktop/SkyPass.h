#pragma once

#include <cstdint>

#include "desktop/ShaderProgram.h"
#include "platform/render/Color.h"

namespace platform {

class Material;
struct SceneView;

// The sky of a sky material: a gradient from the horizon to the zenith, a
// glow and a disc where the sun stands, and clouds, overcast or stars by the
// material's texture. Drawn after the opaque meshes, just in front of the far
// plane, so that only the pixels the park leaves open are touched.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // `sky` may be null: a clear day sky with clouds.
    void draw(const Material* sky, const Color& sun_color, const SceneView& view);

    // What the sky's texture asks for: 0 plain, 1 stars, 2 clouds, 3 overcast.
    static int pattern(const Material* sky);
    // The sky's colour well below the horizon, where draw() leaves the
    // screen to the ground: what to clear the picture to first.
    static Color below_horizon(const Material* sky);

    static constexpr int kColumns = 24;
    static constexpr int kRows = 24;
    static constexpr int kStars = 3000;

private:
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
