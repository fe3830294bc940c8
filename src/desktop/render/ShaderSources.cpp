// Sections: lit surfaces · sky · blob shadows · particles · user interface.
// Every fragment shader asks for highp: a software rasteriser computes in
// 32-bit floats anyway and pays extra to round to mediump.
#include "desktop/render/ShaderSources.h"

namespace platform::ShaderSources {

// ---- lit surfaces: sun, hemisphere ambient, point lights, fog ----
//
// Everything but the texture and the point lights is worked out per vertex:
// a software rasteriser pays for every instruction of the fragment shader on
// every pixel, and the park's gentle light and thin fog vary little across a
// face. The renderer cuts big boxes and planes into cells (MeshLibrary::tiled)
// so that their corners are close enough together for the fog.
//
// The sources carry no #version line; a prelude goes first and picks the
// variant with #defines. A branch on a uniform is no saving on a software
// rasteriser, which runs both sides, so each variant leaves out what it
// does not need:
//   TEXTURED      the material's texture multiplies its colour, per pixel;
//   PIXEL_LIGHTS  the point lights that reach the draw, per pixel, for the
//                 pools of light they make on big faces.
//
// A draw carries a table of materials and each vertex the row of its own
// (a_material), so that meshes of many materials go in one draw; a mesh
// drawn alone reads row 0 (the attribute held at 0). A row is four vectors:
// the colour; the glow and the smoothness; the specular exponent; the
// texture's scale and offset.

const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_material;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;  // inverse transpose of the model's 3×3, made once per draw
uniform mat4 u_view_proj;
uniform vec4 u_materials[128];  // 32 rows of four
uniform vec3 u_to_sun;          // normalised, pointing at the sun
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform float u_fog_k;  // fog density squared
uniform vec2 u_fade;    // squared distance times these, clamped: the draw-distance fade
flat out float v_alpha;
#ifdef PIXEL_LIGHTS
out vec3 v_rel;  // from the eye to the surface
out vec3 v_normal;
flat out vec3 v_base;  // the material's colour, for the lamps
#endif
#if defined(TEXTURED) || defined(PIXEL_LIGHTS)
// The fogged colour is v_add + v_mul × the texture: glow and fog colour
// added, the light times the colour multiplied, both already faded by the fog.
out vec3 v_add;
out vec3 v_mul;
#ifdef PIXEL_LIGHTS
out float v_clear;  // 1 - fog: how much of a lamp's light comes through
#endif
#else
out vec3 v_colour;  // the lit and fogged colour
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
    int row = int(a_material) * 4;
    vec4 colour = u_materials[row];
    float smoothness = u_materials[row + 1].a;
    vec4 world = u_model * vec4(a_pos, 1.0);
    vec3 n = normalize(u_normal_matrix * a_normal);
    vec3 rel = world.xyz - u_eye;
    // Wrapped a little round the sides: a toy park looks friendlier without black faces.
    float diffuse = max(dot(n, u_to_sun) * 0.8 + 0.2, 0.0);
    vec3 light = u_ambient * (0.7 + 0.3 * n.y) + u_sun_color * diffuse;
    vec3 glow = u_materials[row + 1].rgb;
    if (smoothness > 0.01) {
        vec3 h = normalize(u_to_sun - rel / max(length(rel), 1e-4));
        glow += u_sun_color * (pow(max(dot(n, h), 0.0), u_materials[row + 2].x) * smoothness * 0.5);
    }
    // Squared-exponential fog, 1 - e^-x for x = (density·distance)², as
    // x / (1 + x): the same within a few per cent where the park can be seen.
    // Past the draw distance the scene melts into the fog instead of popping.
    float d2 = dot(rel, rel);
    float x = u_fog_k * d2;
    float fog = max(x / (1.0 + x), clamp(d2 * u_fade.x + u_fade.y, 0.0, 1.0));
#if defined(TEXTURED) || defined(PIXEL_LIGHTS)
    v_add = mix(glow, u_fog_color, fog);
    v_mul = light * colour.rgb * (1.0 - fog);
#ifdef PIXEL_LIGHTS
    v_clear = 1.0 - fog;
#endif
#else
    v_colour = mix(glow + light * colour.rgb, u_fog_color, fog);
#endif
#ifdef TEXTURED
    v_uv = a_uv * u_materials[row + 3].xy + u_materials[row + 3].zw;
#endif
    v_alpha = colour.a;
#ifdef PIXEL_LIGHTS
    v_rel = rel;
    v_normal = n;
    v_base = colour.rgb;
#endif
    gl_Position = u_view_proj * world;
}
)";

const char* const kLitFragment = R"(
precision highp float;
flat in float v_alpha;
#if defined(TEXTURED) || defined(PIXEL_LIGHTS)
in vec3 v_add;
in vec3 v_mul;
#ifdef PIXEL_LIGHTS
in float v_clear;
#endif
#else
in vec3 v_colour;
#endif
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
#ifdef PIXEL_LIGHTS
in vec3 v_rel;
in vec3 v_normal;
flat in vec3 v_base;
uniform vec3 u_eye;
// Only the lights whose reach touches the mesh being drawn.
uniform int u_light_count;
uniform vec4 u_light_pos[8];
uniform vec3 u_light_color[8];
#endif
out vec4 frag;
void main() {
#if defined(TEXTURED) || defined(PIXEL_LIGHTS)
    vec3 albedo = vec3(1.0);  // times the colour, which v_mul already carries
#ifdef TEXTURED
    albedo = texture(u_tex, v_uv).rgb;
#endif
    vec3 mul = v_mul;
#ifdef PIXEL_LIGHTS
    vec3 n = normalize(v_normal);
    vec3 world = u_eye + v_rel;
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < u_light_count; ++i) {
        vec3 d = u_light_pos[i].xyz - world;
        float len = length(d);
        float fall = clamp(1.0 - len * u_light_pos[i].w, 0.0, 1.0);
        fall *= fall;
        lamps += u_light_color[i] * (fall * (0.35 + 0.65 * max(dot(n, d) / max(len, 1e-4), 0.0)));
    }
    mul += lamps * (v_base * v_clear);
#endif
    frag = vec4(v_add + mul * albedo, v_alpha);
#else
    frag = vec4(v_colour, v_alpha);
#endif
}
)";

// ---- sky: gradient, sun glow and clouds per vertex of a screen grid; the ----
// ---- sun's disc as one point sprite, the stars as points              ----
//
// The sky fills a good part of the picture, so its pixels do nothing but
// pass a colour on: every direction-dependent term is smooth enough to be
// worked out on a grid of a few hundred vertices.

const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 a_ndc;
uniform mat4 u_inv_view_proj;
uniform vec3 u_eye;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_tint;
uniform vec3 u_to_sun;  // normalised
uniform vec3 u_sun_color;
uniform float u_sun_strength;
uniform int u_pattern;  // 0 plain or stars, 2 clouds, 3 overcast
uniform vec2 u_offset;
uniform float u_time;
uniform float u_cell_texels;  // cloud texels across one grid cell, looking straight up
uniform sampler2D u_clouds;   // tiling cloud noise, 8 sky units a side
out vec3 v_colour;
void main() {
    vec4 far = u_inv_view_proj * vec4(a_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_eye);
    float up = clamp(dir.y, -1.0, 1.0);
    vec3 colour = up >= 0.0 ? mix(u_horizon, u_zenith, sqrt(up))
                            : mix(u_horizon, u_horizon * 0.8, clamp(-up * 4.0, 0.0, 1.0));
    // The wide glow round the sun; the disc itself is a sprite of its own.
    colour += u_sun_color * (u_sun_strength * 0.25 * exp2((dot(dir, u_to_sun) - 1.0) * 17.3));
    if (up > 0.0 && u_pattern >= 2) {
        float lift = up + 0.15;
        vec2 sky_uv = dir.xz / lift * 2.0 + u_offset * 10.0 + vec2(u_time * 0.01, 0.0);
        // Towards the horizon a cell spans more of the pattern: a blurrier level keeps it from flickering.
        float lod = max(0.0, log2(u_cell_texels / (lift * lift)) - 1.5);
        float c = textureLod(u_clouds, sky_uv * 0.125, lod).r;
        float cover = u_pattern == 3 ? 0.25 : 0.5;
        float amount = smoothstep(cover, cover + 0.3, c) * smoothstep(0.0, 0.2, up);
        vec3 cloud = u_pattern == 3 ? mix(u_horizon, vec3(0.95), 0.5) : vec3(1.0);
        colour = mix(colour, cloud, amount * 0.85);
    }
    v_colour = colour * u_tint;
    // Just in front of the far plane: any nearer, and it would cover the
    // far side of the park (at 0.999 it stood about half way to the far clip).
    gl_Position = vec4(a_ndc, 0.99999, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_colour;
out vec4 frag;
void main() { frag = vec4(v_colour, 1.0); }
)";

// A point far away in a direction: the view's translation drops out, and
// the depth goes just in front of the far plane, where the sky lies.
const char* const kSunVertex = R"(#version 300 es
uniform mat4 u_view_proj;
uniform vec3 u_to_sun;
uniform float u_size;  // pixels across
void main() {
    vec4 clip = u_view_proj * vec4(u_to_sun, 0.0);
    gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
    gl_PointSize = u_size;
}
)";

const char* const kSunFragment = R"(#version 300 es
precision highp float;
uniform float u_size;
uniform float u_radians_per_pixel;
uniform vec3 u_light;  // the sun's colour, strength and the sky's tint
out vec4 frag;
void main() {
    vec2 p = (gl_PointCoord - 0.5) * (u_size * u_radians_per_pixel);
    // A cosine of 1 - θ²/2 in the sky's disc term.
    float disc = exp2(-dot(p, p) * 432.8) * 2.0;
    frag = vec4(u_light * disc, 1.0);
}
)";

const char* const kStarVertex = R"(#version 300 es
layout(location = 0) in vec4 a_star;  // direction, and a number of its own for the twinkle
uniform mat4 u_view_proj;
uniform float u_time;
out float v_bright;
void main() {
    vec4 clip = u_view_proj * vec4(a_star.xyz, 0.0);
    gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
    v_bright = (0.6 + 0.4 * sin(u_time * 3.0 + a_star.w * 40.0)) * smoothstep(0.0, 0.25, a_star.y);
    gl_PointSize = 2.0;
}
)";

const char* const kStarFragment = R"(#version 300 es
precision highp float;
in float v_bright;
uniform vec3 u_tint;
out vec4 frag;
void main() { frag = vec4(u_tint * v_bright, 1.0); }
)";

// ---- blob shadows: a soft dark disc laid on the ground below an object ----

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;    // the unit disc, flat in x and z
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_place;  // per disc: centre on the ground, and width
layout(location = 4) in float a_strength;
uniform mat4 u_view_proj;
out float v_centre;
out float v_strength;
void main() {
    v_centre = a_uv.y;
    v_strength = a_strength;
    gl_Position = u_view_proj * vec4(a_place.xyz + a_pos * vec3(a_place.w, 1.0, a_place.w), 1.0);
}
)";

const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in float v_centre;
in float v_strength;
out vec4 frag;
void main() {
    frag = vec4(0.0, 0.0, 0.05, v_strength * smoothstep(0.0, 0.8, v_centre));
}
)";

// ---- particles: each point's place comes from its index and the clock ----

const char* const kParticleVertex = R"(#version 300 es
uniform mat4 u_view_proj;
uniform vec3 u_origin;
uniform vec3 u_area;
uniform float u_time;
uniform float u_speed;
uniform int u_kind;  // 0 snow, 1 sparkle, 2 splash
uniform float u_point_scale;
uniform vec3 u_eye;
uniform float u_floor;
out float v_fade;
float h(float n) { return fract(sin(n * 12.9898) * 43758.5453); }
void main() {
    float id = float(gl_VertexID);
    vec3 base = vec3(h(id), h(id + 17.0), h(id + 41.0)) - 0.5;
    vec3 p = base * u_area;
    v_fade = 1.0;
    if (u_kind == 0) {
        // Flakes fall from the top of the area down past the eye, however high the emitter hangs.
        float top = u_area.y * 0.5;
        float span = max(top - (u_floor - u_origin.y), 1.0);
        float fall = mod((base.y + 0.5) * span - u_time * u_speed, span);
        p.y = top - fall;
        // Flakes fill a box that wraps around the eye, so the snow is as
        // thick wherever the camera goes; each flake keeps its world place.
        vec2 rel = u_origin.xz + p.xz - u_eye.xz;
        p.xz = u_eye.xz - u_origin.xz + mod(rel + u_area.xz * 0.5, u_area.xz) - u_area.xz * 0.5;
        p.x += sin(u_time * 0.9 + id) * 0.4;
        p.z += cos(u_time * 0.7 + id * 1.3) * 0.4;
    } else if (u_kind == 1) {
        v_fade = 0.5 + 0.5 * sin(u_time * 4.0 + id * 2.1);
    } else {
        float t = fract(u_time * 0.8 + h(id + 5.0));
        p.y = -u_area.y * 0.5 + u_area.y * (4.0 * t * (1.0 - t));
        v_fade = 1.0 - t;
    }
    vec4 clip = u_view_proj * vec4(u_origin + p, 1.0);
    gl_Position = clip;
    float size = u_kind == 0 ? 0.14 : 0.08;
    gl_PointSize = clamp(u_point_scale * size / max(clip.w, 0.1), 1.0, 24.0);
}
)";

const char* const kParticleFragment = R"(#version 300 es
precision highp float;
in float v_fade;
uniform vec4 u_color;
out vec4 frag;
void main() {
    vec2 d = gl_PointCoord - 0.5;
    float r = length(d);
    float a = smoothstep(0.5, 0.3, r);
    frag = vec4(u_color.rgb, u_color.a * a * v_fade);
}
)";

// ---- user interface: rounded shapes and text glyphs ----
//
// One program per kind of shape, picked by the prelude's SHAPE (the values
// of UiShape; both fonts' glyphs use 4): a software rasteriser would run
// every kind's code on every pixel of a program that chose by a branch.

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_color2;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec2 a_uv;
uniform vec2 u_screen;
// Alike at the quad's six corners: flat, so no pixel pays to interpolate them.
flat out vec4 v_color;
flat out vec4 v_shape;
#if SHAPE == 4
flat out vec4 v_color2;
out vec2 v_uv;
#else
out vec2 v_local;
flat out vec2 v_half;
#endif
void main() {
    v_color = a_color;
    v_shape = a_shape;
#if SHAPE == 4
    v_color2 = a_color2;
    v_uv = a_uv;
#else
    v_local = a_local;
    v_half = a_half;
#endif
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
precision highp float;
flat in vec4 v_color;
// kind, corner radius, two parameters of the kind
flat in vec4 v_shape;
#if SHAPE == 4
flat in vec4 v_color2;
in vec2 v_uv;
uniform sampler2D u_font;
#else
in vec2 v_local;
flat in vec2 v_half;
#endif
out vec4 frag;
float rounded_box(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
#if SHAPE == 2
float star(vec2 p, float r, float inner) {
    const float an = 3.14159265 / 5.0;
    float a = atan(p.x, -p.y);
    float sector = mod(a + an, 2.0 * an) - an;
    vec2 q = length(p) * vec2(cos(sector), abs(sin(sector)));
    vec2 tip = vec2(r, 0.0);
    vec2 valley = vec2(r * inner * cos(an), r * inner * sin(an));
    vec2 e = valley - tip;
    vec2 w = q - tip;
    float t = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * t);
    float side = e.x * w.y - e.y * w.x;
    // Negative inside: the centre lies on the inner side of every edge.
    return side > 0.0 ? -d : d;
}
#endif
void main() {
#if SHAPE == 4
    // A signed-distance glyph with an optional outline (v_shape.z, in distance units).
    float dist = texture(u_font, v_uv).r;
    float w = max(fwidth(dist), 1e-3) * 0.75;
    float fill = smoothstep(0.5 - w, 0.5 + w, dist);
    float outline = v_shape.z > 0.0 ? smoothstep(0.5 - v_shape.z - w, 0.5 - v_shape.z + w, dist) : fill;
    vec4 c = mix(v_color2, v_color, fill);
    frag = vec4(c.rgb, c.a * outline);
#elif SHAPE == 5
    // A soft shadow: the box blurred over v_shape.z pixels.
    float d = rounded_box(v_local, v_half, v_shape.y);
    frag = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(-v_shape.z, v_shape.z, d)));
#else
    vec4 colour = v_color;
#if SHAPE == 0
    float d = rounded_box(v_local, v_half, v_shape.y);
    // A soft highlight at the top and a darker lower edge make it read as a button.
    float t = clamp(v_local.y / max(v_half.y, 1.0), -1.0, 1.0);
    colour.rgb *= 1.0 + v_shape.z * (-0.5 * t + (t > 0.55 ? -0.35 : 0.0));
#elif SHAPE == 1
    vec2 q = v_local / max(v_half, vec2(1.0));
    float d = (length(q) - 1.0) * min(v_half.x, v_half.y);
#elif SHAPE == 2
    float d = star(v_local, min(v_half.x, v_half.y), 0.45);
#else
    // A ring v_shape.z thick; v_shape.w 1 keeps the upper half only, 2 the lower.
    float d = abs(length(v_local) - (min(v_half.x, v_half.y) - v_shape.z * 0.5)) - v_shape.z * 0.5;
    if (v_shape.w > 0.5 && v_shape.w < 1.5) d = max(d, v_local.y);
    if (v_shape.w > 1.5) d = max(d, -v_local.y);
#endif
    frag = vec4(colour.rgb, colour.a * clamp(0.5 - d, 0.0, 1.0));
#endif
}
)";

}  // namespace platform::ShaderSources
