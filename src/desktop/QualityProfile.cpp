#include "desktop/QualityProfile.h"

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
constexpr QualityProfile kLevels[] = {
    {"Worst", 0.6f, 0, ShadowMode::None, 60.0f, 0.25f, 10, 10.0f, false},
    {"Low", 0.7f, 0, ShadowMode::Characters, 90.0f, 0.4f, 12, 15.0f, false},
    {"Average", 0.75f, 0, ShadowMode::Characters, 130.0f, 0.6f, 16, 25.0f, false},
    {"Good", 1.0f, 0, ShadowMode::All, 180.0f, 0.8f, 20, 40.0f, false},
    {"Beautiful", 1.0f, 0, ShadowMode::All, 260.0f, 1.0f, 24, 100.0f, true},
    {"Fantastic", 1.0f, 2, ShadowMode::All, 400.0f, 1.0f, 32, 400.0f, true},
};

}  // namespace

const QualityProfile& QualityProfile::for_level(int level) {
    return kLevels[std::clamp(level, 0, static_cast<int>(std::size(kLevels)) - 1)];
}

}  // namespace platform
