#include "desktop/render/LightPools.h"

#include <GLES3/gl3.h>

#include "desktop/render/GlState.h"
#include "desktop/render/SceneView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/LightPool.h"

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

const char* const kPoolFragment = R"(#version 300 es
precision highp float;
in vec3 v_light;
in float v_centre;
out vec4 frag;
void main() { frag = vec4(v_light * (v_centre * v_centre * (3.0 - 2.0 * v_centre)), 1.0); }
)";

constexpr float kLift = 0.03f;  // over the ground, so it wins the depth test there

}  // namespace

LightPools::LightPools() : program_("light pool", kPoolVertex, kPoolFragment), instances_(24, 3) {
    static_assert(sizeof(Pool) == 7 * sizeof(float), "a pool is its seven floats");
}

LightPools::~LightPools() = default;

bool LightPools::draw(const Scene& scene, const SceneView& view) {
    pools_.clear();
    if (view.darkness <= 0.01f) return false;
    const float fog_k = view.fog_density * view.fog_density;
    for (const LightPool* pool : scene.find_components<LightPool>(false)) {
        const Vec3 at = pool->game_object().transform().position();
        const float d = Vec3::distance(at, view.eye);
        if (d - pool->radius > view.draw_distance) continue;
        // Faded by the fog as the ground beneath it is.
        const float x = fog_k * d * d;
        const float clear = view.darkness * (1.0f - x / (1.0f + x));
        pools_.push_back({at.x, at.y + kLift, at.z, pool->radius * 2.0f, pool->color.r * clear, pool->color.g * clear,
                          pool->color.b * clear});
    }
    if (pools_.empty()) return false;
    program_.use();
    program_.set("u_view_proj", view.view_proj);
    gl_state::enable(GL_BLEND, true);
    gl_state::blend_func(GL_ONE, GL_ONE);
    gl_state::depth_mask(false);
    gl_state::enable(GL_POLYGON_OFFSET_FILL, true);
    gl_state::polygon_offset(-1.0f, -4.0f);
    instances_.draw(&pools_.front().x, pools_.size());
    gl_state::enable(GL_POLYGON_OFFSET_FILL, false);
    gl_state::depth_mask(true);
    gl_state::enable(GL_BLEND, false);
    return true;
}

}  // namespace platform
