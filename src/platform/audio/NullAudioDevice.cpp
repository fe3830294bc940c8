#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

void NullAudioDevice::update(const std::vector<AudioSource*>& playing, float /*listener_volume*/, double dt) {
    // Copy: advancing may stop a source, which removes it from the list.
    const std::vector<AudioSource*> sources = playing;
    for (AudioSource* s : sources) s->advance(dt);
}

}  // namespace platform
