#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Expected.h"

// Plays the mix through OpenAL Soft. Each playing AudioSource gets an OpenAL
// source with its clip, loop flag and volume; the listener volume is the
// listener's gain. A restart (play() again) starts the sound over. The play
// heads move with the frame time exactly as on the null device, so the game
// runs the same with and without a sound card.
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

    // OpenAL sources in use and clips uploaded, for checks.
    std::size_t voices() const;
    std::size_t buffers() const;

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
