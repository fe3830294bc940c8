#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

void NullAudioDevice::update(const std::vector<AudioSource*>& playing, float /*listener_volume*/, double dt) {
    // Copy: advancing may stop a source, which removes it from the list.
    const std::vector<AudioSource*> sources = playing;
    for (AudioSource* s : sources) {
        if (!s->clip) continue;
        s->advance_samples(static_cast<std::size_t>(std::llround(dt * s->clip->sample_rate)));
    }
}

}  // namespace platform
