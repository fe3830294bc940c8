/*
 * Decides every frame whether the engine loop should sound, then starts, stops or retunes the
 * voice to match.
 */
#include "gameplay/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/movement/CarController.h"
#include "state/StaticVariables.h"

float EngineSound::pitch_for(float speed) const {
    // The sign is dropped, so reversing sounds like driving forward. With the defaults, 7 m/s is a
    // share of 0.5 and a pitch of 1.6; a top speed of 0 skips the division and gives the top
    // pitch.
    const float share = top_speed > 0.0f ? std::min(1.0f, std::fabs(speed) / top_speed) : 1.0f;
    return idle_pitch + (top_pitch - idle_pitch) * share;
}

void EngineSound::awake() {
    voice_ = game_object().get_component<platform::AudioSource>();
    if (voice_ != nullptr) voice_->loop = true;
}

void EngineSound::update() {
    if (voice_ == nullptr) return;
    const bool running =
        Car->driving() && engine().time().time_scale() > 0.0f && StaticVariables::soundsEnabled && voice_->clip;
    if (!running) {
        if (voice_->is_playing()) voice_->stop();
        return;
    }
    voice_->pitch = pitch_for(Car->forward_speed());
    // Started only when silent, so the loop is not restarted every frame.
    if (!voice_->is_playing()) voice_->play();
}

void EngineSound::on_disable() {
    if (voice_ != nullptr) voice_->stop();
}
