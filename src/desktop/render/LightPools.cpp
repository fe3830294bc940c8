/*
 * Draws glowing discs and rings on the ground by adding their light to the colours already there.
 * Each frame draw() gathers the pools and then the rings into lists of plain floats, dropping what
 * is out of range, and hands each list to its own program as per-instance data. Darkness (for
 * pools) and fog are multiplied into the colour on the CPU, so the shaders only shape the falloff.
 * The ground must be drawn beforehand, and depth testing is left as the caller set it.
 */
#include "desktop/render/LightPools.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "desktop/render/GlState.h"
#include "desktop/render/MeshGeometry.h"
#include "desktop/render/SceneView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/GroundRing.h"
#include "platform/render/LightPool.h"
#include "platform/render/SceneRenderData.h"

namespace platform {

namespace {

// The disc is the blob shadows' unit disc; its second texture coordinate
// runs from 1 in the middle to 0 at the rim. The light falls off smoothly
// to nothing there, and is added onto the ground's colour.
const char* const kPoolVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_place;  // per pool: centre on the ground, and width
layout(location = 4) in vec3 a_light;  // per pool: its colour, darkness and fog already in
uniform mat4 u_view_proj;
out vec3 v_light;
out float v_centre;
void main() {
    v_light = a_light;
    v_centre = a_uv.y;
    gl_Position = u_view_proj * vec4(a_place.xyz + a_pos * vec3(a_place.w, 1.0, a_place.w), 1.0);
}
)";

// The falloff is a smoothstep of v_centre: 1 gives full light, 0.5 gives 0.5, 0.25 about 0.16 and
// 0 none, with no visible edge at either end.
const char* const kPoolFragment = R"(#version 300 es
precision highp float;
in vec3 v_light;
in float v_centre;
out vec4 frag;
void main() { frag = vec4(v_light * (v_centre * v_centre * (3.0 - 2.0 * v_centre)), 1.0); }
)";

// A ring: only its band is drawn (MeshGeometry::ring_band, v 0 on the inner
// edge, 1 on the rim), its inner edge put where the ring's own width says;
// the light is most along the band's middle. u_breath is how bright it is
// this moment of its slow breathing.
const char* const kRingVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_place;
layout(location = 4) in vec4 a_light;  // colour, then where the band starts (share of the radius)
uniform mat4 u_view_proj;
out vec3 v_light;
out float v_across;
void main() {
    v_light = a_light.rgb;
    v_across = a_uv.y;
    vec2 out_to = normalize(a_pos.xz) * 0.5 * mix(a_light.a, 1.0, a_uv.y) * a_place.w;
    gl_Position = u_view_proj * vec4(a_place.x + out_to.x, a_place.y, a_place.z + out_to.y, 1.0);
}
)";

// The band is a squared parabola: v_across 0.5 gives 1, 0.25 gives 0.75 squared, about 0.56, and
// both edges give 0.
const char* const kRingFragment = R"(#version 300 es
precision highp float;
uniform float u_breath;
in vec3 v_light;
in float v_across;
out vec4 frag;
void main() {
    float band = 4.0 * v_across * (1.0 - v_across);
    frag = vec4(v_light * (band * band * u_breath), 1.0);
}
)";

constexpr float kLift = 0.03f;  // over the ground, so it wins the depth test there
constexpr double kBreathSeconds = 2.4;

// Source and destination are both taken whole, so overlapping lights add up in any order. Depth
// writes are off so that one light does not hide another, and the negative offset pulls the discs
// towards the viewer in the depth test.
void begin_added_light() {
    gl_state::enable(GL_BLEND, true);
    gl_state::blend_func(GL_ONE, GL_ONE);
    gl_state::depth_mask(false);
    gl_state::enable(GL_POLYGON_OFFSET_FILL, true);
    gl_state::polygon_offset(-1.0f, -4.0f);
}

// Switches blending and the offset off and depth writes on again, whatever they were before; the
// blend function and offset amounts stay as set.
void end_added_light() {
    gl_state::enable(GL_POLYGON_OFFSET_FILL, false);
    gl_state::depth_mask(true);
    gl_state::enable(GL_BLEND, false);
}

// Faded by the fog as the ground beneath it is.
float through_fog(const SceneView& view, float distance) {
    // The result equals 1 / (1 + (density * distance)^2). With density 0.01 and distance 100, x is
    // 1 and half the light is left; it nears 0 far away but never goes negative.
    const float fog_k = view.fog_density * view.fog_density;
    const float x = fog_k * distance * distance;
    return 1.0f - x / (1.0f + x);
}

}  // namespace

LightPools::LightPools()
    : program_("light pool", kPoolVertex, kPoolFragment),
      instances_(24, 3),
      ring_program_("ground ring", kRingVertex, kRingFragment),
      ring_instances_(MeshGeometry::ring_band(64), 4) {
    // The instance data is passed as a bare float pointer with 7 or 8 floats a record, so padding
    // or a new field would shift every later instance.
    static_assert(sizeof(Pool) == 7 * sizeof(float), "a pool is its seven floats");
    static_assert(sizeof(Ring) == 8 * sizeof(float), "a ring is its eight floats");
}

LightPools::~LightPools() = default;

bool LightPools::draw(const Scene& scene, const SceneView& view) {
    // Both are called before the results are combined; joining the calls with || would skip the
    // rings whenever pools were drawn.
    const bool pools = draw_pools(scene, view);
    const bool rings = draw_rings(scene, view);
    return pools || rings;
}

bool LightPools::draw_pools(const Scene& scene, const SceneView& view) {
    // Cleared before the early return, so last_count() reads 0 by day and not the last night's
    // count.
    pools_.clear();
    if (view.darkness <= 0.01f) return false;
    scene.for_each_component<LightPool>(
        [&](const LightPool& pool) {
            const Vec3 at = pool.game_object().transform().position();
            const float d = Vec3::distance(at, view.eye);
            // Measured to the near edge: with a radius of 5 and a draw distance of 100, a pool
            // centred 104 away is still drawn.
            if (d - pool.radius > view.draw_distance) return;
            // One factor for the whole pool, taken at its centre.
            const float clear = view.darkness * through_fog(view, d);
            pools_.push_back({at.x, at.y + kLift, at.z, pool.radius * 2.0f, pool.color.r * clear,
                              pool.color.g * clear, pool.color.b * clear});
        },
        false);
    if (pools_.empty()) return false;
    program_.use();
    program_.set("u_view_proj", view.view_proj);
    begin_added_light();
    instances_.draw(&pools_.front().x, pools_.size());
    end_added_light();
    return true;
}

bool LightPools::draw_rings(const Scene& scene, const SceneView& view) {
    rings_.clear();
    const auto* data = scene.find_system<SceneRenderData>();
    if (data == nullptr) return false;
    for (const GroundRing* ring : data->rings()) {
        // The radius test is written as a negation so that it also turns away NaN, and it keeps
        // the division by the radius below from meeting zero.
        if (!ring->game_object().active_in_hierarchy() || !(ring->radius > 0.0f)) continue;
        const Vec3 at = ring->game_object().transform().position();
        const float d = Vec3::distance(at, view.eye);
        if (d - ring->radius > view.draw_distance) continue;
        const float clear = through_fog(view, d);
        // A radius of 2 and a width of 0.5 give 0.75, so the band runs from 1.5 to 2 units out. A
        // width at or above the radius gives 0, and the band then reaches the centre.
        const float inner = std::clamp(1.0f - ring->width / ring->radius, 0.0f, 1.0f);
        rings_.push_back({at.x, at.y + kLift, at.z, ring->radius * 2.0f, ring->color.r * clear, ring->color.g * clear,
                          ring->color.b * clear, inner});
    }
    if (rings_.empty()) return false;
    // Wrapped while still a double, so the breathing stays smooth however large the time grows.
    const double phase = std::fmod(view.time, kBreathSeconds) / kBreathSeconds;
    // Swings between 1.0 at the start of a breath and 0.6 halfway, at 1.2 seconds.
    const float breath = 0.8f + 0.2f * static_cast<float>(std::cos(phase * 6.283185307179586));
    ring_program_.use();
    ring_program_.set("u_view_proj", view.view_proj);
    ring_program_.set("u_breath", breath);
    begin_added_light();
    ring_instances_.draw(&rings_.front().x, rings_.size());
    end_added_light();
    return true;
}

}  // namespace platform
