/*
 * Plays generated tones through a real OpenAlAudioDevice and checks what comes out, both as
 * recorded samples and as the device's voice and buffer counts. The fixture loads a scene with
 * three sources, opens the device and hands it to the engine, keeping a raw pointer for the
 * counts. Sound tests run the engine for a while, then close the output before reading the
 * recording, since closing is what finishes the file. Where a setting changes midway, the number
 * of samples written so far marks the boundary, and a settling stretch after it is skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SoundMeasure.h"
#include "TestWorld.h"
#include "WaveOutput.h"
#include "desktop/sound/OpenAlAudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

// Registered during static initialisation, before the tests run; GoogleTest takes ownership of the
// object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kWaveOutput = ::testing::AddGlobalTestEnvironment(new WaveOutput);

// A 440 Hz sine with peak 0.5. One second holds 440 whole cycles in 22050 samples, so it loops
// without a jump; 0.05 s truncates to 1102 samples.
platform::AudioClipPtr tone(double seconds) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "tone";
    clip->sample_rate = 22050;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sample_rate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 22050));
    }
    return clip;
}

class OpenAlDevice : public ::testing::Test {
protected:
    void SetUp() override {
        world.set_scenes({{"S", [this](platform::Scene& s) {
                             auto& holder = s.create("Script_Holder");
                             music = &holder.add_component<platform::AudioSource>();
                             music->clip = tone(1.0);
                             music->loop = true;
                             click = &holder.add_component<platform::AudioSource>();
                             click->clip = tone(0.05);
                             echo = &holder.add_component<platform::AudioSource>();
                             // Shares the click's clip object, so that VoicesFollowTheMix can tell
                             // buffers per clip from voices per source.
                             echo->clip = click->clip;
                         }}});
        world.load("S");
        auto opened = OpenAlAudioDevice::open();
        ASSERT_TRUE(opened.ok()) << opened.error();
        // The raw pointer has to be taken before the move below gives the device to the engine.
        device = opened->get();
        engine.audio().set_device(std::move(*opened));
    }
    void TearDown() override { engine.scenes().unload(); }

    void play_for(double seconds) { WaveOutput::play_for(engine, seconds); }
    // Closes the device, which finishes the file, and gives its loudest sample.
    float close_and_measure() {
        device = nullptr;
        const WaveFile wav = WaveOutput::close_and_read(engine);
        // An almost empty recording would have a peak near zero and let the silence test pass
        // without proving anything.
        EXPECT_GT(wav.samples.size(), 22050u / 4);
        float peak = 0.0f;
        for (float x : wav.samples) peak = std::max(peak, std::fabs(x));
        return peak;
    }

    TestWorld world;
    // Bound to the world's engine, so `world` must stay declared before it.
    platform::Engine& engine = world.engine();
    platform::AudioSource* music = nullptr;
    platform::AudioSource* click = nullptr;
    platform::AudioSource* echo = nullptr;
    OpenAlAudioDevice* device = nullptr;
};

TEST_F(OpenAlDevice, AMutedListenerIsSilent) {
    engine.audio().set_listener_volume(0.0f);
    music->play();
    play_for(0.4);
    EXPECT_LT(close_and_measure(), 1e-4f);
}

// A result mutes the park through the listener; the one sound heard when
// muted plays at its own volume, and the music, already playing when the
// listener is turned down, falls silent.
TEST_F(OpenAlDevice, OnlyASourceHeardWhenMutedSoundsUnderAMutedListener) {
    music->volume = 0.5f;
    music->play();
    play_for(0.2);
    const std::size_t muted_at = WaveOutput::samples_written();
    engine.audio().set_listener_volume(0.0f);
    // The fixture's 0.05 s click would end within the 0.2 s settling stretch, leaving nothing to
    // measure.
    click->clip = tone(1.0);
    click->heard_when_muted = true;
    click->volume = 0.25f;
    click->play();
    play_for(0.5);
    const WaveFile wav = WaveOutput::close_and_read(engine);
    device = nullptr;
    const std::size_t settle = 22050 / 5;  // what the card had queued when the listener was muted
    ASSERT_GT(wav.samples.size(), muted_at + settle + 2205);
    float peak = 0.0f;
    for (std::size_t i = muted_at + settle; i < wav.samples.size(); ++i) peak = std::max(peak, std::fabs(wav.samples[i]));
    EXPECT_GT(peak, 0.05f) << "the sound heard when muted is lost";
    // The click alone peaks at 0.5 * 0.25 = 0.125; the music, if still heard, would bring up to
    // 0.25 more.
    EXPECT_LT(peak, 0.2f) << "the muted music still sounds under it";
}

TEST_F(OpenAlDevice, AnUnmutedListenerHearsTheSourceAtItsVolume) {
    music->volume = 0.5f;
    music->play();
    play_for(0.4);
    const float peak = close_and_measure();
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.3f) << "a 0.5 tone at volume 0.5";
}

TEST_F(OpenAlDevice, VoicesFollowTheMix) {
    music->play();
    click->play();
    echo->play();
    engine.frame(1.0f / 60);
    EXPECT_EQ(device->voices(), 3u);
    EXPECT_EQ(device->buffers(), 2u) << "one upload per clip, shared by its sources";
    music->play();  // a restart keeps its voice
    engine.frame(1.0f / 60);
    EXPECT_EQ(device->voices(), 3u);
    // With the two frames above this makes 8/60 s, about 0.13 s, well past the 0.05 s clips, while
    // the looping music keeps its voice.
    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60);
    EXPECT_FALSE(click->is_playing()) << "the play head moves as on the null device";
    EXPECT_EQ(device->voices(), 1u);
    music->stop();
    // Stopping gives the voice up at once, with no frame in between.
    EXPECT_EQ(device->voices(), 0u);
    music->play();
    engine.frame(1.0f / 60);
    EXPECT_EQ(device->voices(), 1u);
    engine.scenes().unload();
    EXPECT_EQ(device->voices(), 0u) << "sources that go with their scene leave nothing playing";
}

// The pitch reaches the card: twice the pitch, twice the frequency heard,
// and a change while the sound plays is heard at once.
TEST_F(OpenAlDevice, ThePitchIsHeard) {
    music->play();
    play_for(0.4);
    const std::size_t changed = WaveOutput::samples_written();
    music->pitch = 2.0f;
    play_for(0.6);
    const WaveFile wav = WaveOutput::close_and_read(engine);
    device = nullptr;
    const std::size_t settle = 22050 / 5;  // what the card had queued when the pitch changed
    // Skips the first 0.1 s, so the start of playback does not disturb the count.
    const double before = measure::crossings_per_second(wav.samples, 2205, changed, 22050);
    const double after = measure::crossings_per_second(wav.samples, changed + settle, wav.samples.size(), 22050);
    EXPECT_NEAR(before, 440.0, 15.0);
    EXPECT_NEAR(after, 880.0, 30.0);
}

}  // namespace
