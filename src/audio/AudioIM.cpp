/*
 * Gives the game object one audio source per clip when it awakes, then starts or stops those
 * sources on request. awake() has to come first, since it fills the source pointers that the play
 * methods and the lookup by name read. The looping background sounds take a numeric code through
 * loop_operation(), while the other sounds are simply started, some of them only while
 * StaticVariables::soundsEnabled is set.
 */
#include "audio/AudioIM.h"

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "state/StaticVariables.h"
#include "state/Volumes.h"

namespace {
// Single precision, as the music's level is given.
constexpr float kMusicVolume = 0.2f;
}  // namespace

void AudioIM::awake() {
    // A second call would add another full set of sources and point the fields at it, leaving the
    // first set on the object with no field to stop it by.
    if (created_) return;
    created_ = true;
    // Every screen with sound plays at the volumes a grown-up chose.
    Volumes::apply(engine().store(), engine().audio());
    // The table's order: music, the two ambient loops, then the short sounds.
    bgMusicAudioSource = getAudioSource(bgMusic, true, true, kMusicVolume);
    // Set by hand because getAudioSource() leaves the group alone: the other sources keep their
    // default one.
    bgMusicAudioSource->group = platform::AudioGroup::Music;
    bgWater_Source = getAudioSource(bgWater, true, true, 1.0f);
    bgHooting_Source = getAudioSource(bghooting, true, true, 1.0f);
    buttonClickSource = getAudioSource(buttonClick, false, false, 1.0f);
    HornClickSource = getAudioSource(horn, false, false, 1.0f);
    FailedClickSource = getAudioSource(Failed, false, false, 1.0f);
    CompleteClickSource = getAudioSource(Complete, false, false, 1.0f);
    WoodenClipSource = getAudioSource(woodenclip, false, false, 1.0f);
    StreetLightSource = getAudioSource(StreetLightsClip, false, false, 1.0f);
    BarrelClipSource = getAudioSource(BarrelClip, false, false, 1.0f);
    MetalFenceSource = getAudioSource(MetalFenceClip, false, false, 1.0f);
    MailBoxSource = getAudioSource(MailBoxClip, false, false, 1.0f);
    BrickWallCollisionSource = getAudioSource(BrickWallCollisionClip, false, false, 1.0f);
    // Loops like the ambient sounds but does not play on awake, so it waits for
    // playLoadingSound().
    LoadingSoundSource = getAudioSource(Loading_Sound, true, false, 1.0f);
}

// The component is added to the game object, and the pointer returned is only for reaching it:
// callers must not delete it.
platform::AudioSource* AudioIM::getAudioSource(platform::AudioClipPtr clip, bool loop, bool playAwake, float vol) {
    platform::AudioSource& source = game_object().add_component<platform::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.play_on_awake = playAwake;
    source.volume = vol;
    return &source;
}

// The code -1 starts the source and -2 stops it; other values do nothing. Only starting depends on
// soundsEnabled: with sounds off, playMusic(-1) fails both tests and changes nothing, while
// playMusic(-2) still stops the music.
void AudioIM::loop_operation(platform::AudioSource* source, std::int32_t animation) {
    if (animation == -1 && StaticVariables::soundsEnabled) {
        play(source);
    } else if (animation == -2) {
        if (source != nullptr) source->stop();
    }
}

void AudioIM::play(platform::AudioSource* source) {
    if (source != nullptr) source->play();
}

// The flag is read at each call, so clearing it holds back later plays but does not stop a sound
// already started.
void AudioIM::play_gated(platform::AudioSource* source) {
    if (StaticVariables::soundsEnabled) play(source);
}

void AudioIM::playMusic(std::int32_t animation) { loop_operation(bgMusicAudioSource, animation); }
void AudioIM::playWaterSwiming(std::int32_t animation) { loop_operation(bgWater_Source, animation); }
void AudioIM::playHooting(std::int32_t animation) { loop_operation(bgHooting_Source, animation); }

void AudioIM::playButtonClickSound() { play_gated(buttonClickSource); }
void AudioIM::playHornClickSound() { play_gated(HornClickSource); }
// From here down the sounds skip the soundsEnabled test and play even when it is false.
void AudioIM::playFailSound() { play(FailedClickSource); }
void AudioIM::playCompleteSound() { play(CompleteClickSource); }
void AudioIM::playMailBoxSound() { play(MailBoxSource); }
void AudioIM::playMetalFenceSound() { play(MetalFenceSource); }
void AudioIM::playBarrelClipSound() { play(BarrelClipSource); }
void AudioIM::playStreetLightsSound() { play(StreetLightSource); }
void AudioIM::playwoodenclipSound() { play(WoodenClipSource); }
void AudioIM::playBrickWallCollisionSound() { play(BrickWallCollisionSource); }
void AudioIM::playLoadingSound() { play(LoadingSoundSource); }

platform::AudioSource* AudioIM::source_by_field(const std::string& field) const {
    // Built afresh on each call, so it holds this object's current pointers; a static table would
    // keep those of the first call. A new source needs its own row to be found.
    const std::pair<const char*, platform::AudioSource*> fields[] = {
        {"bgMusicAudioSource", bgMusicAudioSource},
        {"bgWater_Source", bgWater_Source},
        {"bgHooting_Source", bgHooting_Source},
        {"buttonClickSource", buttonClickSource},
        {"HornClickSource", HornClickSource},
        {"FailedClickSource", FailedClickSource},
        {"CompleteClickSource", CompleteClickSource},
        {"WoodenClipSource", WoodenClipSource},
        {"StreetLightSource", StreetLightSource},
        {"BarrelClipSource", BarrelClipSource},
        {"MetalFenceSource", MetalFenceSource},
        {"MailBoxSource", MailBoxSource},
        {"BrickWallCollisionSource", BrickWallCollisionSource},
        {"LoadingSoundSource", LoadingSoundSource},
    };
    for (const auto& [name, source] : fields) {
        // Compares the text, case included: "hornClickSource" does not find "HornClickSource".
        if (field == name) return source;
    }
    return nullptr;
}
