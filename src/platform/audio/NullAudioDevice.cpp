#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

void NullAudioDevice::update(const std::vector<AudioSource*>& playing, float /*listener_volume*/, double dt) {
    // A copy, since advancing may stop a source, which removes it from the
    // list; kept between frames, so that a steady frame allocates nothing.
    sources_.assign(playing.begin(), playing.end());
    for (AudioSource* s : sources_) s->advance(dt);
}

}  // namespace platform
