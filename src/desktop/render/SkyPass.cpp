#include "desktop/render/SkyPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/render/GlState.h"
#include "desktop/render/SceneView.h"
#include "desktop/render/ShaderSources.h"
#include "desktop/render/TextureCache.h"
#include "desktop/render/TexturePixels.h"
#include "platform/render/Material.h"

namespace platform {

namespace {

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The sun's disc term, 2·2^(-432.8·θ²), falls below one step of an 8-bit
// colour at this angle from its centre (radians).
constexpr float kSunReach = 0.144f;

}  // namespace

int SkyPass::pattern(const Material* sky) {
    if (sky == nullptr) return 2;
    switch (sky->properties().texture) {
    case TextureKind::Stars: return 1;
    case TextureKind::Clouds: return 2;
    case TextureKind::Snow: return 3;
    default: return 0;
    }
}

std::optional<float> SkyPass::steep_rays_caught(const Vec3& eye, float top, float lo_x, float lo_z, float hi_x,
                                                float hi_z, float near, float far) {
    const float drop = eye.y - top;
    // Straight down is the nearest hit; along a slanting ray the near plane
    // lies farther than its own distance, hence the margin.
    if (drop <= 2.0f * near || far <= drop) return std::nullopt;
    // How far sideways a ray may land: to the nearest edge, and no farther
    // than the far plane (a plane, so nearer along the ray than its distance
    // would say), with a little to spare.
    const float edge = std::min({eye.x - lo_x, hi_x - eye.x, eye.z - lo_z, hi_z - eye.z});
    const float reach = 0.99f * std::min(edge, std::sqrt(far * far - drop * drop));
    if (reach <= 0.0f) return std::nullopt;
    // A ray falling `drop` over `reach` sideways; steeper ones land nearer.
    return -drop / std::sqrt(drop * drop + reach * reach);
}

SkyPass::SkyPass()
    : sky_("sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment),
      sun_("sun", ShaderSources::kSunVertex, ShaderSources::kSunFragment),
      stars_("stars", ShaderSources::kStarVertex, ShaderSources::kStarFragment) {}

// The grid, the stars and the cloud texture are made when a sky is first
// drawn: a start whose first screens show none pays nothing for them.
void SkyPass::set_up() {
    if (grid_vao_ != 0) return;
    // The grid covers the screen in normalised device coordinates.
    std::vector<float> grid;
    grid.reserve(static_cast<std::size_t>((kColumns + 1) * (kRows + 1) * 2));
    for (int r = 0; r <= kRows; ++r) {
        for (int c = 0; c <= kColumns; ++c) {
            grid.push_back(-1.0f + 2.0f * static_cast<float>(c) / kColumns);
            grid.push_back(-1.0f + 2.0f * static_cast<float>(r) / kRows);
        }
    }
    std::vector<std::uint16_t> indices;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const auto at = [](int row, int col) { return static_cast<std::uint16_t>(row * (kColumns + 1) + col); };
            indices.insert(indices.end(), {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1),
                                           at(r + 1, c)});
        }
    }
    grid_indices_ = static_cast<int>(indices.size());
    glGenVertexArrays(1, &grid_vao_);
    glGenBuffers(1, &grid_vbo_);
    glGenBuffers(1, &grid_ibo_);
    gl_state::bind_vertex_array(grid_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, grid_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grid_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);

    // Stars spread evenly over the upper half of the sky: an even height
    // gives an even share of the sphere's surface. Always the same sky.
    std::vector<float> stars;
    stars.reserve(kStars * 4);
    std::uint32_t seed = 20261223u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kStars; ++i) {
        const float y = next();
        const float angle = next() * 6.2831853f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        stars.insert(stars.end(), {ring * std::cos(angle), y, ring * std::sin(angle), next()});
    }
    glGenVertexArrays(1, &stars_vao_);
    glGenBuffers(1, &stars_vbo_);
    gl_state::bind_vertex_array(stars_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, stars_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenVertexArrays(1, &point_vao_);
    gl_state::bind_vertex_array(0);

    clouds_ = TextureCache::upload_mipmapped(TexturePixels::cloud_noise(), TexturePixels::kSize, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);

    float range[2] = {1.0f, 64.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    max_point_size_ = std::max(1.0f, range[1]);
}

SkyPass::~SkyPass() {
    if (grid_vao_ == 0) return;
    glDeleteTextures(1, &clouds_);
    glDeleteVertexArrays(1, &point_vao_);
    glDeleteBuffers(1, &stars_vbo_);
    glDeleteVertexArrays(1, &stars_vao_);
    glDeleteBuffers(1, &grid_ibo_);
    glDeleteBuffers(1, &grid_vbo_);
    glDeleteVertexArrays(1, &grid_vao_);
}

void SkyPass::draw(const Material* sky, const Color& sun_color, const SceneView& view,
                   std::optional<float> ground_below) {
    set_up();
    const ShadingProperties defaults;
    const ShadingProperties& p = sky != nullptr ? sky->properties() : defaults;
    const int kind = pattern(sky);
    const Vec3 to_sun = view.sun_dir.normalized() * -1.0f;
    const Vec3 tint = rgb(p.color);
    // One grid row's share of the view's height, in radians.
    const float cell = 2.0f * std::atan(0.5f * static_cast<float>(view.height) / view.pixels_per_radian) / kRows;

    gl_state::enable(GL_DEPTH_TEST, true);
    gl_state::depth_func(GL_LEQUAL);
    gl_state::depth_mask(false);
    gl_state::enable(GL_CULL_FACE, false);

    sky_.use();
    sky_.set("u_inv_view_proj", view.inv_view_proj);
    sky_.set("u_eye", view.eye);
    sky_.set("u_horizon", rgb(p.sky_horizon));
    sky_.set("u_zenith", rgb(p.sky_zenith));
    sky_.set("u_tint", tint);
    sky_.set("u_to_sun", to_sun);
    sky_.set("u_sun_color", rgb(sun_color));
    sky_.set("u_sun_strength", p.sun_strength);
    sky_.set("u_pattern", kind);
    sky_.set("u_offset", p.main_texture_offset.x, p.main_texture_offset.y);
    sky_.set("u_time", static_cast<float>(view.time));
    // Cloud texels per radian straight up: the texture repeats every 8 sky
    // units, which are half the view ray's sideways reach over its lift.
    sky_.set("u_cell_texels", 0.25f * static_cast<float>(TexturePixels::kSize) * cell);
    sky_.set("u_clouds", 0);
    gl_state::bind_texture(clouds_);
    // The rows of the grid run from the bottom of the screen up: skip those
    // wholly below `ground_below`, which the ground has already covered.
    int first_row = 0;
    for (; ground_below && first_row < kRows; ++first_row) {
        const float y = -1.0f + 2.0f * static_cast<float>(first_row + 1) / kRows;
        bool under = true;
        for (int c = 0; c <= kColumns && under; ++c) {
            const float x = -1.0f + 2.0f * static_cast<float>(c) / kColumns;
            const Vec3 far = view.inv_view_proj.transform_point({x, y, 1.0f});
            const Vec3 dir = (far - view.eye).normalized();
            under = dir.y < *ground_below;
        }
        if (!under) break;
    }
    const int per_row = kColumns * 6;
    gl_state::bind_vertex_array(grid_vao_);
    const auto skipped = static_cast<std::uintptr_t>(first_row * per_row) * sizeof(std::uint16_t);
    glDrawElements(GL_TRIANGLES, grid_indices_ - first_row * per_row, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(skipped));

    gl_state::enable(GL_BLEND, true);
    gl_state::blend_func(GL_ONE, GL_ONE);
    if (kind == 1) {
        stars_.use();
        stars_.set("u_view_proj", view.view_proj);
        stars_.set("u_time", static_cast<float>(view.time));
        stars_.set("u_tint", tint);
        gl_state::bind_vertex_array(stars_vao_);
        glDrawArrays(GL_POINTS, 0, kStars);
    }
    if (p.sun_strength > 0.01f) {
        const float size = std::min(max_point_size_, 2.0f * kSunReach * view.pixels_per_radian);
        sun_.use();
        sun_.set("u_view_proj", view.view_proj);
        sun_.set("u_to_sun", to_sun);
        sun_.set("u_size", size);
        sun_.set("u_radians_per_pixel", 1.0f / view.pixels_per_radian);
        sun_.set("u_light", rgb(sun_color).scaled(tint) * p.sun_strength);
        gl_state::bind_vertex_array(point_vao_);
        glDrawArrays(GL_POINTS, 0, 1);
    }
    gl_state::enable(GL_BLEND, false);
    gl_state::depth_mask(true);
}

}  // namespace platform
