/*
 * Puts a small table of last-set values in front of GL, with one slot for each kind of state. The
 * setters with integer or on/off values go through holds(), which compares and records in one
 * step; polygon_offset() does the same by hand for its floats. The table is file-wide, so it
 * stands for one context and is right only while changes to these states pass through here or are
 * followed by forget().
 */
#include "desktop/render/GlState.h"

#include <GLES3/gl3.h>

namespace platform::gl_state {

namespace {

// What the context was last told; `known` false for what may have changed since.
struct Remembered {
    // Starts false, so the first call of each kind reaches GL whatever the context's defaults are.
    bool known = false;
    std::uint32_t value[2] = {};
    float factor[2] = {};
};

enum Slot { kDepthTest, kCullFace, kBlend, kPolygonOffset, kDepthMask, kDepthFunc, kBlendFunc, kOffset, kProgram,
            kVertexArray, kTexture, kSampler, kSlots };

Remembered g_state[kSlots];

// True when the slot already holds `a` (and `b`): nothing to call.
bool holds(Slot slot, std::uint32_t a, std::uint32_t b = 0) {
    Remembered& r = g_state[slot];
    if (r.known && r.value[0] == a && r.value[1] == b) return true;
    // Recorded before GL is told: a false answer obliges the caller to make the call, or the table
    // and the context part ways.
    r.known = true;
    r.value[0] = a;
    r.value[1] = b;
    return false;
}

Slot slot_of(std::uint32_t capability) {
    switch (capability) {
    case GL_DEPTH_TEST: return kDepthTest;
    case GL_CULL_FACE: return kCullFace;
    case GL_BLEND: return kBlend;
    // GL_POLYGON_OFFSET_FILL lands here; any other capability would share its slot, so pass only
    // the four the header names.
    default: return kPolygonOffset;
    }
}

}  // namespace

void forget() {
    // The old values may stay, since they count only while `known` is true.
    for (Remembered& r : g_state) r.known = false;
}

void enable(std::uint32_t capability, bool on) {
    if (holds(slot_of(capability), on ? 1u : 0u)) return;
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void depth_mask(bool write) {
    if (!holds(kDepthMask, write ? 1u : 0u)) glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void depth_func(std::uint32_t func) {
    if (!holds(kDepthFunc, func)) glDepthFunc(func);
}

void blend_func(std::uint32_t source, std::uint32_t destination) {
    if (!holds(kBlendFunc, source, destination)) glBlendFunc(source, destination);
}

void polygon_offset(float factor, float units) {
    Remembered& r = g_state[kOffset];
    if (r.known && r.factor[0] == factor && r.factor[1] == units) return;
    r.known = true;
    r.factor[0] = factor;
    r.factor[1] = units;
    glPolygonOffset(factor, units);
}

void use_program(std::uint32_t program) {
    if (!holds(kProgram, program)) glUseProgram(program);
}

void bind_vertex_array(std::uint32_t vertex_array) {
    if (!holds(kVertexArray, vertex_array)) glBindVertexArray(vertex_array);
}

void bind_texture(std::uint32_t texture) {
    // Acts on the active texture unit, so unit 0 must be active; the sampler call below names its
    // unit itself.
    if (!holds(kTexture, texture)) glBindTexture(GL_TEXTURE_2D, texture);
}

void bind_sampler(std::uint32_t sampler) {
    if (!holds(kSampler, sampler)) glBindSampler(0, sampler);
}

}  // namespace platform::gl_state
