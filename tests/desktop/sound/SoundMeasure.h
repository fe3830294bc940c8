#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Measures of a stretch of recorded sound, samples [from, to).
namespace measure {

inline double rms_db(const std::vector<float>& s, std::size_t from, std::size_t to) {
    to = std::min(to, s.size());
    double energy = 0.0;
    for (std::size_t i = from; i < to; ++i) energy += static_cast<double>(s[i]) * s[i];
    return to > from ? 10.0 * std::log10(std::max(energy / static_cast<double>(to - from), 1e-20)) : -200.0;
}

// Rising zero crossings a second: the frequency of a tone, and for a sound
// played faster (a higher pitch) a rate that rises in the same proportion.
inline double crossings_per_second(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
    to = std::min(to, s.size());
    if (to <= from + 1) return 0.0;
    // The mean is taken out first, and a crossing counts only past a small
    // step either side, so that the noise floor does not add crossings.
    double mean = 0.0;
    for (std::size_t i = from; i < to; ++i) mean += s[i];
    mean /= static_cast<double>(to - from);
    const double hysteresis = 0.1 * std::pow(10.0, rms_db(s, from, to) / 20.0);
    int crossings = 0;
    bool below = s[from] - mean < 0.0;
    for (std::size_t i = from + 1; i < to; ++i) {
        const double x = s[i] - mean;
        if (below && x > hysteresis) {
            ++crossings;
            below = false;
        } else if (!below && x < -hysteresis) {
            below = true;
        }
    }
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

}  // namespace measure
