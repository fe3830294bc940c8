#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Mono 16-bit PCM: what a sound card is handed in the end, in half the
// room of floats.
//
// A clip can be handed out before its samples are made. Its length is known
// from the start, so a source plays it at once as far as the game can tell
// (its play head moves, a one-shot ends on time, the same on every run);
// the samples arrive once, from whichever thread made them, and are heard
// from then on.
class AudioClip {
public:
    // A clip whose samples are still to come (fill()).
    AudioClip(std::string name, std::size_t length, int sample_rate = 22050);
    // A clip made already.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate = 22050);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;
    const int sample_rate;

    // In samples, known before they are made.
    std::size_t length() const { return length_; }
    double length_seconds() const {
        return sample_rate > 0 ? static_cast<double>(length_) / sample_rate : 0.0;
    }
    // Whether the samples are there (made on another thread: read them only after this says so).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Empty until ready.
    std::span<const std::int16_t> samples() const;
    // The samples as floats in -1..1 (for measuring); empty until ready.
    std::vector<float> floats() const;

    // Hands over the samples of a clip made later. False, and nothing
    // changes, when it has them already or they are not length() long.
    bool fill(std::vector<std::int16_t> samples);

private:
    std::size_t length_;
    std::vector<std::int16_t> samples_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> filling_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A float sample in -1..1 as 16 bits, as it is handed to a sound card:
// clamped, times 32767, towards zero.
inline std::int16_t to_pcm16(float x) {
    const float clamped = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
    return static_cast<std::int16_t>(clamped * 32767.0f);
}
std::vector<std::int16_t> to_pcm16(std::span<const float> samples);
inline float from_pcm16(std::int16_t x) { return static_cast<float>(x) * (1.0f / 32767.0f); }

}  // namespace platform
