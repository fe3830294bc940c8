/*
 * Holds a clip's samples and rate, shared read-only by pointer.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Mono float PCM in -1..1.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sample_rate = 22050;

    double length_seconds() const {
        // 11025 samples at 22050 last 0.5 s; a rate of zero or less gives 0 instead of dividing.
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
