#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// The scene's audio manager: one voice per named sound, on "Script_Holder".
class AudioIM : public platform::Component {
public:
    // Clips, set by the scene; an empty clip plays nothing.
    platform::AudioClipPtr bgMusic, bgWater, bghooting, buttonClick, horn, Failed, Complete, woodenclip,
        StreetLightsClip, BarrelClip, MetalFenceClip, MailBoxClip, BrickWallCollisionClip, Loading_Sound;

    // Sources, made when the manager is created; they end with the scene.
    platform::AudioSource* bgMusicAudioSource = nullptr;
    platform::AudioSource* bgWater_Source = nullptr;
    platform::AudioSource* bgHooting_Source = nullptr;
    platform::AudioSource* buttonClickSource = nullptr;
    platform::AudioSource* HornClickSource = nullptr;
    platform::AudioSource* FailedClickSource = nullptr;
    platform::AudioSource* CompleteClickSource = nullptr;
    platform::AudioSource* WoodenClipSource = nullptr;
    platform::AudioSource* StreetLightSource = nullptr;
    platform::AudioSource* BarrelClipSource = nullptr;
    platform::AudioSource* MetalFenceSource = nullptr;
    platform::AudioSource* MailBoxSource = nullptr;
    platform::AudioSource* BrickWallCollisionSource = nullptr;
    platform::AudioSource* LoadingSoundSource = nullptr;

    void awake() override;

    platform::AudioSource* getAudioSource(platform::AudioClipPtr clip, bool loop, bool playAwake, float vol);

    void playMusic(std::int32_t animation);
    void playWaterSwiming(std::int32_t animation);
    void playHooting(std::int32_t animation);

    void playButtonClickSound();
    void playHornClickSound();
    void playFailSound();
    void playCompleteSound();
    void playMailBoxSound();
    void playMetalFenceSound();
    void playBarrelClipSound();
    void playStreetLightsSound();
    void playwoodenclipSound();
    void playBrickWallCollisionSound();
    void playLoadingSound();

    // The source behind a field name ("bgMusicAudioSource"), for checks; null if none.
    platform::AudioSource* source_by_field(const std::string& field) const;

private:
    static void loop_operation(platform::AudioSource* source, std::int32_t animation);
    static void play(platform::AudioSource* source);
    static void play_gated(platform::AudioSource* source);
    bool created_ = false;
};
