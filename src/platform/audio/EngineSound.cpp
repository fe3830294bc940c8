// The sound as the engine holds it: the mixer and the clip bank, kept on the
// engine by this floor and brought up to date at the end of every frame.

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace platform {

namespace {

class EngineSound : public EngineSystem {
public:
    // The play heads move on the real frame time; then, where there are no
    // threads, the next clip in line is made.
    void end_of_frame(float unscaled_dt) override {
        mixer.update(unscaled_dt);
        clips.work_between_frames();
    }

    AudioMixer mixer;
    ClipBank clips;  // after the mixer: it goes first
};

}  // namespace

AudioMixer& Engine::audio() {
    if (audio_ == nullptr) {
        EngineSound& sound = keep(std::make_unique<EngineSound>());
        audio_ = &sound.mixer;
        clips_ = &sound.clips;
    }
    return *audio_;
}

ClipBank& Engine::clips() {
    if (clips_ == nullptr) audio();
    return *clips_;
}

}  // namespace platform
