/*
 * Holds samples that are written once and may arrive from another thread. Two flags share the
 * work: filling_ lets one writer in, and ready_ tells readers that the samples are complete.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

namespace platform {

AudioClip::AudioClip(std::string clip_name, std::size_t length, int rate)
    : name(std::move(clip_name)), sample_rate(rate), length_(length) {
    // Nothing to wait for in an empty clip.
    if (length_ == 0) ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string clip_name, std::vector<std::int16_t> samples, int rate)
    : name(std::move(clip_name)), sample_rate(rate), length_(samples.size()), samples_(std::move(samples)) {
    // Claimed from the start, so a later fill() is refused.
    filling_ = true;
    ready_.store(true, std::memory_order_release);
}

std::span<const std::int16_t> AudioClip::samples() const {
    if (!ready()) return {};
    return samples_;
}

std::vector<float> AudioClip::floats() const {
    std::vector<float> out;
    const std::span<const std::int16_t> s = samples();
    out.reserve(s.size());
    for (const std::int16_t x : s) out.push_back(from_pcm16(x));
    return out;
}

bool AudioClip::fill(std::vector<std::int16_t> samples) {
    // The length is tested first, so a wrong-sized hand-over does not use up the single claim that
    // exchange() makes.
    if (samples.size() != length_ || filling_.exchange(true)) return false;
    samples_ = std::move(samples);
    // Must follow the move: this release pairs with the acquire in ready(), so a reader that sees
    // true also sees the samples.
    ready_.store(true, std::memory_order_release);
    return true;
}

std::vector<std::int16_t> to_pcm16(std::span<const float> samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = to_pcm16(samples[i]);
    return out;
}

}  // namespace platform
