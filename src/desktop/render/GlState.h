#pragma once

#include <cstdint>

namespace platform::gl_state {

// The GL state the 3D view's passes set, remembered so that a call that
// would change nothing is not made: each costs the driver a check, and a
// browser a validation of its own. One context, one thread, as the
// renderer's. forget() where GL calls made elsewhere (the UI pass) may have
// changed it: the next call of each kind is then made whatever it asks.
void forget();

// GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND or GL_POLYGON_OFFSET_FILL.
void enable(std::uint32_t capability, bool on);
void depth_mask(bool write);
void depth_func(std::uint32_t func);
void blend_func(std::uint32_t source, std::uint32_t destination);
void polygon_offset(float factor, float units);
void use_program(std::uint32_t program);
void bind_vertex_array(std::uint32_t vertex_array);
// On texture unit 0, the only one the 3D view uses.
void bind_texture(std::uint32_t texture);
void bind_sampler(std::uint32_t sampler);

}  // namespace platform::gl_state
