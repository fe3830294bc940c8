#pragma once

#include <cstdint>

namespace platform {
class AudioMixer;
class KeyValueStore;
}  // namespace platform

// The music's and the effects' volumes, set apart by a grown-up in five
// steps each, kept under "Music_Volume" and "Effects_Volume". They sit under
// the sound on/off setting (the listener volume), which still silences both.
namespace Volumes {

inline constexpr std::int32_t kSteps = 5;
// Each step down is 5 dB quieter: the quietest is 20 dB below full.
inline constexpr float kDecibelsAStep = 5.0f;

enum class Kind { Music, Effects };

// 1 (quietest) to 5 (full); a value never written, or out of range, reads as 5.
std::int32_t step(const platform::KeyValueStore& store, Kind kind);
// A step outside 1..5 is refused (false).
bool set_step(platform::KeyValueStore& store, Kind kind, std::int32_t step);
// The gain a step plays at: 1 for 5, 10^(-20/20) = 0.1 for 1.
float gain(std::int32_t step);
// Both stored volumes onto the mix's music and effects groups.
void apply(const platform::KeyValueStore& store, platform::AudioMixer& mixer);

}  // namespace Volumes
