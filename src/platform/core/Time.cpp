/*
 * Checks a new time scale before the clock uses it, since a single NaN or infinity would stay in
 * the running sum of game time for good.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::string shortest(float value) {
    char text[32];
    // Six significant digits at most: 0.1f prints as 0.1.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

bool Time::set_time_scale(float scale) {
    if (!std::isfinite(scale)) {
        log_error("Time: refused time scale " + shortest(scale) + "; it stays " +
                  shortest(time_scale_));
        return false;
    }
    time_scale_ = scale < 0.0f ? 0.0f : scale;
    return true;
}

}  // namespace platform
