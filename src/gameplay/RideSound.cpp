#include "gameplay/RideSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "state/StaticVariables.h"

namespace {

// A point away from every axis through the part's origin, so that it
// travels whether the part slides, swings or turns in place.
constexpr platform::Vec3 kProbe{0.6f, -1.0f, 0.8f};
// Slower than this, in metres per second, the point stands still.
constexpr float kMovingSpeed = 0.05f;
// A swing slows to a stop at each end of its swing: that is not stopping.
constexpr float kStillSeconds = 0.6f;

}  // namespace

void RideSound::awake() { voice_ = game_object().get_component<platform::AudioSource>(); }

void RideSound::silence() {
    if (voice_ != nullptr && voice_->is_playing()) voice_->stop();
    tracking_ = false;
    has_heading_ = false;
    moving_ = false;
    still_for_ = 0.0f;
    since_beat_ = 0.0f;
}

void RideSound::sound_once() {
    voice_->loop = false;
    voice_->pitch = pitches[next_pitch_];
    next_pitch_ = (next_pitch_ + 1) % kPitches;
    voice_->play();
}

void RideSound::update() {
    if (voice_ == nullptr || !voice_->clip) return;
    // Rides that turn by the frame turn on while game time stands; their
    // sound waits with the game.
    const float dt = engine().time().delta_time();
    if (!Rider_View->active_in_hierarchy() || !StaticVariables::soundsEnabled || dt <= 0.0f) {
        silence();
        return;
    }
    const platform::Vec3 point = Moving_Part->transform().transform_point(kProbe);
    if (!tracking_) {
        tracking_ = true;
        last_point_ = point;
        return;
    }
    const platform::Vec3 travel = point - last_point_;
    last_point_ = point;
    bool turned_back = false;
    if (travel.length() > kMovingSpeed * dt) {
        still_for_ = 0.0f;
        turned_back = has_heading_ && travel.dot(last_heading_) < 0.0f;
        last_heading_ = travel;
        has_heading_ = true;
    } else {
        still_for_ += dt;
    }
    const bool was_moving = moving_;
    moving_ = has_heading_ && still_for_ < kStillSeconds;
    if (!moving_) {
        if (voice_->is_playing() && kind == Kind::Loop) voice_->stop();
        since_beat_ = 0.0f;
        return;
    }
    if (kind == Kind::Loop) {
        voice_->loop = true;
        if (!voice_->is_playing()) voice_->play();
        return;
    }
    if (kind == Kind::Turns) {
        if (turned_back) sound_once();
        return;
    }
    // On the beat, the first one a beat after the ride sets off.
    since_beat_ = was_moving ? since_beat_ + dt : 0.0f;
    if (since_beat_ >= beat_seconds) {
        sound_once();
        since_beat_ = 0.0f;
    }
}

void RideSound::on_disable() { silence(); }
