/*
 * Draws every particle emitter found in the scene as blended points, one draw call each. A frame
 * first gathers the emitters, then sets the values they share, then those of each emitter before
 * its draw. Blending and depth writes are changed for the pass and set back at its end.
 */
#include "desktop/render/ParticlePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "desktop/render/GlState.h"
#include "desktop/render/QualityProfile.h"
#include "desktop/render/SceneView.h"
#include "desktop/render/ShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEmitter.h"

namespace platform {

namespace {
constexpr float kSnowReach = 50.0f;
constexpr int kMaxParticles = 20000;
}  // namespace

ParticlePass::ParticlePass()
    : program_("particles", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment) {
    // Stays without attributes or buffers. Creating and deleting it both need the context to be
    // current.
    glGenVertexArrays(1, &vao_);
}

ParticlePass::~ParticlePass() { glDeleteVertexArrays(1, &vao_); }

void ParticlePass::draw(const Scene& scene, const SceneView& view, const QualityProfile& quality) {
    std::vector<const ParticleEmitter*>& emitters = emitters_;
    emitters.clear();
    scene.for_each_component<ParticleEmitter>([&emitters](const ParticleEmitter& e) { emitters.push_back(&e); },
                                              false);
    if (emitters.empty()) return;
    program_.use();
    program_.set("u_view_proj", view.view_proj);
    program_.set("u_time", static_cast<float>(view.time));
    // Point sizes are in pixels: scale with the view's height and field of view.
    const float focal = static_cast<float>(view.height) * 0.5f / std::tan(view.fov_degrees * 3.14159265f / 360.0f);
    // A view 720 pixels high at 60 degrees gives 360 / tan(30°), about 624.
    program_.set("u_point_scale", focal);
    gl_state::bind_vertex_array(vao_);
    gl_state::enable(GL_BLEND, true);
    gl_state::blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Points still blend with others behind them that are drawn later, as they leave no depth.
    gl_state::depth_mask(false);
    for (const ParticleEmitter* e : emitters) {
        Vec3 area = e->area;
        const float share = quality.particle_share;
        if (e->kind == ParticleKind::Snow) {
            // Only the flakes near the eye are worth drawing: all of them go
            // into a box round it, which keeps a big snowfall thick and cheap.
            area = {std::min(area.x, kSnowReach), area.y, std::min(area.z, kSnowReach)};
        }
        // The fraction is dropped: 3 particles at a share of 0.25 become 0 and are skipped.
        const int count = std::min(kMaxParticles, static_cast<int>(static_cast<float>(e->count) * share));
        if (count <= 0) continue;
        const Vec3 origin = e->game_object().transform().position();
        program_.set("u_origin", origin);
        program_.set("u_eye", view.eye);
        // At least 3 below the eye: a box reaching down to 0 with the eye at 1.6 gives -1.4.
        program_.set("u_floor", std::min(origin.y - area.y * 0.5f, view.eye.y - 3.0f));
        program_.set("u_area", area);
        program_.set("u_speed", e->fall_speed);
        // Passed as the enum's number, so the shader depends on the order of ParticleKind.
        program_.set("u_kind", static_cast<int>(e->kind));
        program_.set("u_color", e->color);
        glDrawArrays(GL_POINTS, 0, count);
    }
    // glClear obeys this mask too, so leaving it off would keep a later clear from resetting
    // depth.
    gl_state::depth_mask(true);
    gl_state::enable(GL_BLEND, false);
}

}  // namespace platform
