#include "desktop/render/QualityProfile.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Worst, Low, Average, Good, Beautiful, Fantastic.
// The low levels draw the 3D view smaller and stretch it, which a GPU does
// for nothing; from Good on it is drawn at window size. (On a software
// rasteriser the Renderer draws at window size at every level: there the
// stretch costs more than it saves.) Anti-aliasing, which multiplies the
// cost of every pixel, is left to the top level.
// Every level sees the whole park: the low ones save by leaving out the
// shadows, the far textures and the smallest far meshes, never by drawing
// the fog nearer.
constexpr QualityProfile kLevels[] = {
    {"Worst", 0.6f, 0, ShadowMode::None, 180.0f, 0.25f, 10, 10.0f, false, 2.0f},
    {"Low", 0.7f, 0, ShadowMode::Characters, 180.0f, 0.4f, 12, 15.0f, false, 1.5f},
    {"Average", 0.75f, 0, ShadowMode::Characters, 180.0f, 0.6f, 16, 25.0f, false, 1.0f},
    {"Good", 1.0f, 0, ShadowMode::All, 180.0f, 0.8f, 20, 40.0f, false, 0.0f},
    {"Beautiful", 1.0f, 0, ShadowMode::All, 260.0f, 1.0f, 24, 100.0f, true, 0.0f},
    {"Fantastic", 1.0f, 2, ShadowMode::All, 400.0f, 1.0f, 32, 400.0f, true, 0.0f},
};

}  // namespace

const QualityProfile& QualityProfile::for_level(int level) {
    return kLevels[std::clamp(level, 0, static_cast<int>(std::size(kLevels)) - 1)];
}

}  // namespace platform
