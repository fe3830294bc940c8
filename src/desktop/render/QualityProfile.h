#pragma once

namespace platform {

enum class ShadowMode { None, Characters, All };

// What one of the engine's six graphics quality levels costs and buys.
struct QualityProfile {
    const char* name;
    float resolution_scale;  // of the window's size, for the 3D view (the UI is always sharp)
    int msaa_samples;        // 0 = no anti-aliasing
    ShadowMode shadows;
    float draw_distance;     // metres; beyond it the park fades into the fog
    float particle_share;    // of each emitter's particle count
    int sphere_detail;       // slices of round meshes, for the nearest; far ones get fewer
    // Metres; a mesh whose nearest point is farther is drawn in its
    // texture's average colour, without the per-pixel fetch.
    float texture_distance;
    // Textures filtered between texels and between their smaller copies;
    // otherwise each pixel takes the nearest texel of the nearest copy,
    // crisp and a good deal cheaper on a software rasteriser.
    bool smooth_textures;
    // Meshes that would cover less than this many pixels across (their
    // bounding sphere's radius) are left out; 0 draws every one.
    float smallest_pixels;

    // Levels outside 0..5 take the nearest one.
    static const QualityProfile& for_level(int level);
};

}  // namespace platform
