/*
 * Turns the stored step of the music or the effects into a linear gain for its mixer group. step()
 * and gain() both fall back to full on a value out of range, while set_step() refuses one and
 * writes nothing. set_step() touches only the store; apply() is what carries the steps to the
 * mixer.
 */
#include "state/Volumes.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace Volumes {
namespace {

const char* key_for(Kind kind) { return kind == Kind::Music ? StoredKeys::Music_Volume : StoredKeys::Effects_Volume; }

bool valid(std::int32_t step) { return step >= 1 && step <= kSteps; }

}  // namespace

std::int32_t step(const platform::KeyValueStore& store, Kind kind) {
    const std::int32_t stored = store.get_int(key_for(kind));
    return valid(stored) ? stored : kSteps;
}

bool set_step(platform::KeyValueStore& store, Kind kind, std::int32_t step) {
    if (!valid(step)) return false;
    store.set_int(key_for(kind), step);
    return true;
}

float gain(std::int32_t step) {
    // Step 3 is two below full: 10^(-5 * 2 / 20), about 0.32.
    const std::int32_t below_full = kSteps - (valid(step) ? step : kSteps);
    return std::pow(10.0f, -kDecibelsAStep * static_cast<float>(below_full) / 20.0f);
}

void apply(const platform::KeyValueStore& store, platform::AudioMixer& mixer) {
    mixer.set_group_volume(platform::AudioGroup::Music, gain(step(store, Kind::Music)));
    mixer.set_group_volume(platform::AudioGroup::Effects, gain(step(store, Kind::Effects)));
}

}  // namespace Volumes
