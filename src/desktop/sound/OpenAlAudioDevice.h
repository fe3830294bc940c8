#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Expected.h"

// Plays the mix through OpenAL Soft. Each playing AudioSource gets an OpenAL
// source that streams its clip through a few small buffers of its own (so no
// clip is copied whole to the card's side), with its pitch and its gain (its
// volume times the listener volume, unless it is heard when muted). A
// restart (play() again) starts the sound over. The play heads move with the
// frame time exactly as on the null device, so the game runs the same with
// and without a sound card. A clip whose samples are not made yet is heard
// once they are, from its play head (a loop fading in).
//
//   if (auto device = make_openal_audio_device()) {
//       engine.audio().set_device(std::move(*device));
//   } else {
//       log_plain(device.error());  // the engine's silent device stays
//   }
class OpenAlAudioDevice : public platform::AudioDevice {
public:
    // The system's default output, or why there is none to be had.
    static platform::Expected<std::unique_ptr<OpenAlAudioDevice>> open();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void update(const std::vector<platform::AudioSource*>& playing, float listener_volume, double dt) override;
    void forget(const platform::AudioSource& source) override;

    // OpenAL sources in use, and the buffers queued on them, for checks.
    std::size_t voices() const;
    std::size_t buffers_queued() const;
    // The most buffers a voice has queued.
    static constexpr std::size_t kQueueBuffers = 4;

private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The game's sound output: OpenAL, or why not (the engine then keeps its
// silent device).
platform::Expected<std::unique_ptr<platform::AudioDevice>> make_openal_audio_device();

// Keeps the sound libraries' own lines about a missing output off stderr.
// It writes an environment variable, so a program that starts threads (a
// window's drivers do) calls it before them; opening a device calls it too.
void quiet_sound_libraries();
