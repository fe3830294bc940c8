#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "WaveFile.h"

namespace platform {
class Engine;
}

// OpenAL Soft writing its mix to a WAV file instead of a sound card (mono,
// float, 22050 Hz). It reads its configuration once, before the first device
// opens: register this environment before any test opens one.
class WaveOutput : public ::testing::Environment {
public:
    static std::filesystem::path wav();
    void SetUp() override;
    void TearDown() override;

    // Opens an OpenAL device on the engine (failing the test if none opens).
    static bool open_on(platform::Engine& engine);
    // Samples the writer has put in its file so far.
    static std::size_t samples_written();
    // Runs the engine's frames at the pace of real time until the file
    // holds `seconds` more sound, calling `each` before every frame.
    template <class Each>
    static void play_for(platform::Engine& engine, double seconds, Each each);
    static void play_for(platform::Engine& engine, double seconds) {
        play_for(engine, seconds, [] {});
    }
    // Closes the engine's device, which finishes the file, and reads it.
    static WaveFile close_and_read(platform::Engine& engine);

private:
    static void frame_in_real_time(platform::Engine& engine, long long frame, long long start_ns);
    static long long now_ns();
    static std::filesystem::path dir();
};

template <class Each>
void WaveOutput::play_for(platform::Engine& engine, double seconds, Each each) {
    const std::size_t wanted = samples_written() + static_cast<std::size_t>(seconds * 22050);
    const long long start = now_ns();
    // Gives up after three times the sound's length: a writer that stalls.
    for (long long frame = 0; samples_written() < wanted && now_ns() - start < static_cast<long long>(seconds * 3e9);
         ++frame) {
        each();
        frame_in_real_time(engine, frame, start);
    }
}
