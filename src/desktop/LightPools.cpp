/*
 * Draws the scene's light pools as glowing discs added onto the picture, all in one instanced
 * call. The constructor uploads a single disc and describes a second buffer with one record per
 * pool; draw() refills that buffer every time from the pools in range. Darkness and fog are worked
 * into each colour on the CPU, so the shader only shapes the falloff. The ground must already be
 * in the colour and depth buffers, since the light is added to what is there.
 */
#include "desktop/LightPools.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "desktop/GpuMesh.h"
#include "desktop/MeshGeometry.h"
#include "desktop/SceneView.h"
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

// The cubic is a smoothstep: 0.5 stays 0.5 but 0.25 drops to about 0.16, so the rim has no visible
// edge.
const char* const kPoolFragment = R"(#version 300 es
precision highp float;
in vec3 v_light;
in float v_centre;
out vec4 frag;
void main() { frag = vec4(v_light * (v_centre * v_centre * (3.0 - 2.0 * v_centre)), 1.0); }
)";

constexpr float kLift = 0.03f;  // over the ground, so it wins the depth test there

}  // namespace

LightPools::LightPools() : program_("light pool", kPoolVertex, kPoolFragment) {
    const MeshGeometry disc = MeshGeometry::disc(24);
    indices_ = static_cast<int>(disc.indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &mesh_vbo_);
    glGenBuffers(1, &mesh_ibo_);
    glGenBuffers(1, &pool_vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.vertices.size() * sizeof(MeshVertex)),
                 disc.vertices.data(), GL_STATIC_DRAW);
    GpuMesh::describe_vertices();
    // The element buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.indices.size() * sizeof(std::uint32_t)),
                 disc.indices.data(), GL_STATIC_DRAW);
    // Attribute pointers capture the buffer bound at that moment, so the pool buffer has to be
    // bound before attributes 3 and 4 are described.
    glBindBuffer(GL_ARRAY_BUFFER, pool_vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Pool));
    glEnableVertexAttribArray(3);
    // Reads four floats in a row from x, so the position and width must stay adjacent in Pool, as
    // must the three colour floats from r.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Pool, x)));
    // A divisor of 1 advances the attribute once per disc instead of once per vertex.
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Pool, r)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);
}

LightPools::~LightPools() {
    glDeleteBuffers(1, &pool_vbo_);
    glDeleteBuffers(1, &mesh_ibo_);
    glDeleteBuffers(1, &mesh_vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool LightPools::draw(const Scene& scene, const SceneView& view) {
    pools_.clear();
    // In near daylight the pools would add nothing visible, so this leaves before any GL state
    // changes.
    if (view.darkness <= 0.01f) return false;
    const float fog_k = view.fog_density * view.fog_density;
    for (const LightPool* pool : scene.find_components<LightPool>(false)) {
        const Vec3 at = pool->game_object().transform().position();
        const float d = Vec3::distance(at, view.eye);
        // Measured to the near edge: with a range of 180, a pool of radius 5 at distance 182 is
        // still drawn.
        if (d - pool->radius > view.draw_distance) continue;
        // Faded by the fog as the ground beneath it is.
        const float x = fog_k * d * d;
        // The bracket equals 1 / (1 + x): at density 0.01 and distance 100, x is 1 and half the
        // light remains.
        const float clear = view.darkness * (1.0f - x / (1.0f + x));
        pools_.push_back({at.x, at.y + kLift, at.z, pool->radius * 2.0f, pool->color.r * clear, pool->color.g * clear,
                          pool->color.b * clear});
    }
    if (pools_.empty()) return false;
    program_.use();
    program_.set("u_view_proj", view.view_proj);
    glEnable(GL_BLEND);
    // Plain addition, so overlapping pools brighten each other and their drawing order does not
    // matter.
    glBlendFunc(GL_ONE, GL_ONE);
    // Depth is still tested but not written, so one pool cannot hide another or anything drawn
    // later.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs towards the viewer in depth, helping kLift where far-off depth values lie
    // too close together.
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, pool_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pools_.size() * sizeof(Pool)), pools_.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, indices_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(pools_.size()));
    glBindVertexArray(0);
    // Puts the changed state back, so later passes neither blend nor skip depth writes by
    // accident.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return true;
}

}  // namespace platform
