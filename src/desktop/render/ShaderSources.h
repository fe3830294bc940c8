#pragma once

namespace platform {

// GLSL ES 3.00 sources of the renderer's programs.
namespace ShaderSources {

// The lit program's sources carry no #version line: a prelude with it and
// the variant's #defines (TEXTURED, PIXEL_LIGHTS) goes first.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
extern const char* const kStarVertex;
extern const char* const kStarFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ShaderSources

}  // namespace platform
