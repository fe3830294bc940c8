// Sections: lit surfaces · sky · blob shadows · particles · user interface.
#include "desktop/ShaderSources.h"

namespace platform::ShaderSources {

// ---- lit surfaces: sun, hemisphere ambient, point lights, fog ----

const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;  // inverse transpose of the model's 3×3, made once per draw
uniform mat4 u_view_proj;
uniform vec2 u_uv_scale;
uniform vec2 u_uv_offset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_pos, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_scale + u_uv_offset;
    gl_Position = u_view_proj * world;
}
)";

// Diffuse light gathers in `light` and meets the albedo once, near the end, while emission and the
// sun's highlight go straight into `colour`, so no texture tints them. The sun term reaches zero
// at a dot of -0.25, not at 0. The w of a light position is one over its reach: with 0.1, a
// surface 5 units away gets 0.5 squared, a quarter, and one at 10 gets nothing. Faces turned away
// from a point light still keep 0.35 of it. `u_light_count` must not exceed 8, the size of both
// arrays. With a draw distance of 100, the fade to fog starts at 70.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform sampler2D u_tex;
uniform bool u_textured;    // false for plain materials: no texture fetch at all
uniform float u_smoothness;
uniform float u_shininess;  // specular exponent for u_smoothness, worked out once per material
uniform vec3 u_to_sun;      // normalised, pointing at the sun
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_draw_distance;
// Only the lights whose reach touches the mesh being drawn, so most draws loop over none.
uniform int u_light_count;
uniform vec4 u_light_pos[8];
uniform vec3 u_light_color[8];
out vec4 frag;
void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = u_color.rgb;
    if (u_textured) albedo *= texture(u_tex, v_uv).rgb;
    vec3 to_eye = u_eye - v_world;
    float dist = length(to_eye);
    // Wrapped a little round the sides: a toy park looks friendlier without black faces.
    float diffuse = max(dot(n, u_to_sun) * 0.8 + 0.2, 0.0);
    vec3 light = u_ambient * (0.7 + 0.3 * n.y) + u_sun_color * diffuse;
    vec3 colour = u_emission;
    if (u_smoothness > 0.01) {
        vec3 h = normalize(u_to_sun + to_eye / max(dist, 1e-4));
        colour += u_sun_color * (pow(max(dot(n, h), 0.0), u_shininess) * u_smoothness * 0.5);
    }
    for (int i = 0; i < u_light_count; ++i) {
        vec3 d = u_light_pos[i].xyz - v_world;
        float len = length(d);
        float fall = clamp(1.0 - len * u_light_pos[i].w, 0.0, 1.0);
        fall *= fall;
        light += u_light_color[i] * (fall * (0.35 + 0.65 * max(dot(n, d) / max(len, 1e-4), 0.0)));
    }
    colour += albedo * light;
    float fd = u_fog_density * dist;
    float fog = 1.0 - exp(-fd * fd);
    // Past the draw distance the scene melts into the fog instead of popping.
    fog = max(fog, smoothstep(u_draw_distance * 0.7, u_draw_distance, dist));
    frag = vec4(mix(colour, u_fog_color, clamp(fog, 0.0, 1.0)), u_color.a);
}
)";

// ---- sky: gradient, sun disc, stars, clouds, seen through the view rays ----

const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// A pixel becomes a view ray by taking its far-plane point back to the world, dividing by w and
// subtracting the eye. `u_sun_dir` is the way the light travels, hence the minus. Below the
// horizon the colour darkens to 0.8 of the horizon's by a `dir.y` of -0.25. Dividing by height
// lays the clouds on a flat layer, and the added 0.15 keeps that finite near the horizon, where
// `up` also fades them out. The three noise weights sum to 1, so the cover thresholds hold:
// pattern 2 clouds run from 0.5 to 0.8, overcast from 0.25 to 0.55. The tint comes last and
// colours everything.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inv_view_proj;
uniform vec3 u_eye;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_tint;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform float u_sun_strength;
uniform int u_pattern;  // 0 plain, 1 stars, 2 clouds, 3 overcast
uniform vec2 u_offset;
uniform float u_time;
out vec4 frag;
uniform sampler2D u_noise;  // tiling value noise, 32 cells a side
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec2 p) { return texture(u_noise, p * (1.0 / 32.0)).r; }
void main() {
    vec4 far_point = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - u_eye);
    float up = clamp(dir.y, -1.0, 1.0);
    vec3 colour = mix(u_horizon, u_zenith, pow(clamp(up, 0.0, 1.0), 0.6));
    if (up < 0.0) colour = mix(u_horizon, u_horizon * 0.8, clamp(-up * 4.0, 0.0, 1.0));
    vec3 to_sun = normalize(-u_sun_dir);
    float sun = max(dot(dir, to_sun), 0.0);
    colour += u_sun_color * u_sun_strength * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.25);
    if (up > 0.0) {
        vec2 sky_uv = dir.xz / (dir.y + 0.15) * 2.0 + u_offset * 10.0 + vec2(u_time * 0.01, 0.0);
        if (u_pattern == 1) {
            vec3 cell = floor(dir * 220.0);
            float star = step(0.985, hash(cell)) * smoothstep(0.0, 0.25, up);
            float twinkle = 0.6 + 0.4 * sin(u_time * 3.0 + hash(cell + 7.0) * 40.0);
            colour += vec3(star * twinkle);
        } else if (u_pattern == 2 || u_pattern == 3) {
            float c = noise(sky_uv) * 0.55 + noise(sky_uv * 2.3) * 0.3 + noise(sky_uv * 5.1) * 0.15;
            float cover = u_pattern == 3 ? 0.25 : 0.5;
            float amount = smoothstep(cover, cover + 0.3, c) * smoothstep(0.0, 0.2, up);
            vec3 cloud = u_pattern == 3 ? mix(u_horizon, vec3(0.95), 0.5) : vec3(1.0);
            colour = mix(colour, cloud, amount * 0.85);
        }
    }
    frag = vec4(colour * u_tint, 1.0);
}
)";

// ---- blob shadows: a soft dark disc laid on the ground below an object ----

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_proj;
out float v_centre;
void main() {
    v_centre = a_uv.y;
    gl_Position = u_view_proj * (u_model * vec4(a_pos, 1.0));
}
)";

// The mesh shapes the disc: `v_centre` is its v coordinate, so v has to be 0 along the rim for the
// edge to vanish and rise towards the middle. Alpha climbs from nothing at 0 through half of
// `u_strength` at 0.4 to the full value at 0.8, and stays there further in. The curve is flat at
// both ends, so neither the rim nor the start of the dark core shows as a line. The colour is a
// constant near-black with a trace of blue and only alpha varies, so the softness shows only when
// the disc is drawn with alpha blending.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in float v_centre;
uniform float u_strength;
out vec4 frag;
void main() {
    frag = vec4(0.0, 0.0, 0.05, u_strength * smoothstep(0.0, 0.8, v_centre));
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
precision mediump float;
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

// ---- user interface: rounded shapes and text glyphs in one batch ----

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_color2;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec2 a_uv;
uniform vec2 u_screen;
out vec2 v_local;
out vec2 v_half;
out vec4 v_color;
out vec4 v_color2;
out vec4 v_shape;
out vec2 v_uv;
void main() {
    v_local = a_local;
    v_half = a_half;
    v_color = a_color;
    v_color2 = a_color2;
    v_shape = a_shape;
    v_uv = a_uv;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are signed distances, negative inside, and the last step turns d of -0.5, 0 and 0.5 into
// coverage of 1, 0.5 and 0. That edge is one pixel wide only if `v_local` and `v_half` are in
// screen pixels. Adding 0.5 to the kind rounds it, as interpolation may return 3.999 for 4. Glyph
// textures hold distances with the outline of the letter at 0.5; a third parameter of 0.2 moves
// the outer edge to 0.3, filled with `v_color2`. A ring's thickness goes inward: radius 20 and
// thickness 4 cover 16 to 20. The star folds its five points into one half-sector and measures a
// single edge.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_local;
in vec2 v_half;
in vec4 v_color;
in vec4 v_color2;
// kind (0 rounded box, 1 ellipse, 2 star, 3 ring, 4 and 6 glyph of the first
// or second font, 5 soft shadow), corner radius, two parameters
in vec4 v_shape;
in vec2 v_uv;
uniform sampler2D u_font;
uniform sampler2D u_font2;
out vec4 frag;
float rounded_box(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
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
    return side > 0.0 ? d : -d;
}
void main() {
    int kind = int(v_shape.x + 0.5);
    float aa = 1.0;
    float d;
    vec4 colour = v_color;
    if (kind == 4 || kind == 6) {
        float dist = kind == 4 ? texture(u_font, v_uv).r : texture(u_font2, v_uv).r;
        float w = max(fwidth(dist), 1e-3) * 0.75;
        float fill = smoothstep(0.5 - w, 0.5 + w, dist);
        float outline = v_shape.z > 0.0 ? smoothstep(0.5 - v_shape.z - w, 0.5 - v_shape.z + w, dist) : fill;
        vec4 c = mix(v_color2, v_color, fill);
        frag = vec4(c.rgb, c.a * outline);
        return;
    }
    if (kind == 0) {
        d = rounded_box(v_local, v_half, v_shape.y);
        // A soft highlight at the top and a darker lower edge make it read as a button.
        float t = clamp(v_local.y / max(v_half.y, 1.0), -1.0, 1.0);
        colour.rgb *= 1.0 + v_shape.z * (-0.5 * t + (t > 0.55 ? -0.35 : 0.0));
    } else if (kind == 1) {
        vec2 q = v_local / max(v_half, vec2(1.0));
        d = (length(q) - 1.0) * min(v_half.x, v_half.y);
    } else if (kind == 2) {
        d = star(v_local, min(v_half.x, v_half.y), 0.45);
    } else if (kind == 3) {
        d = abs(length(v_local) - (min(v_half.x, v_half.y) - v_shape.z * 0.5)) - v_shape.z * 0.5;
        if (v_shape.w > 0.5 && v_shape.w < 1.5) d = max(d, v_local.y);   // upper half only
        if (v_shape.w > 1.5) d = max(d, -v_local.y);                     // lower half only
    } else {
        d = rounded_box(v_local, v_half, v_shape.y);
        float a = 1.0 - smoothstep(-v_shape.z, v_shape.z, d);
        frag = vec4(colour.rgb, colour.a * a);
        return;
    }
    float a = clamp(0.5 - d / aa, 0.0, 1.0);
    frag = vec4(colour.rgb, colour.a * a);
}
)";

}  // namespace platform::ShaderSources
