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

[[maybe_unused]] ::testing::Environment* const kWaveOutput = ::testing::AddGlobalTestEnvironment(new WaveOutput);

std::vector<std::int16_t> tone_samples(double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = platform::to_pcm16(
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 22050)));
    }
    return samples;
}

platform::AudioClipPtr tone(double seconds) {
    return std::make_shared<platform::AudioClip>("tone", tone_samples(seconds), 22050);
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
                             echo->clip = click->clip;
                         }}});
        world.load("S");
        auto opened = OpenAlAudioDevice::open();
        ASSERT_TRUE(opened.ok()) << opened.error();
        device = opened->get();
        engine.audio().set_device(std::move(*opened));
    }
    void TearDown() override { engine.scenes().unload(); }

    void play_for(double seconds) { WaveOutput::play_for(engine, seconds); }
    // Closes the device, which finishes the file, and gives its loudest sample.
    float close_and_measure() {
        device = nullptr;
        const WaveFile wav = WaveOutput::close_and_read(engine);
        EXPECT_GT(wav.samples.size(), 22050u / 4);
        float peak = 0.0f;
        for (float x : wav.samples) peak = std::max(peak, std::fabs(x));
        return peak;
    }

    TestWorld world;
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
    EXPECT_LE(device->buffers_queued(), 3 * OpenAlAudioDevice::kQueueBuffers)
        << "each voice streams through a few buffers: no clip is copied whole to the card";
    music->play();  // a restart keeps its voice
    engine.frame(1.0f / 60);
    EXPECT_EQ(device->voices(), 3u);
    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60);
    EXPECT_FALSE(click->is_playing()) << "the play head moves as on the null device";
    EXPECT_EQ(device->voices(), 1u);
    music->stop();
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
    const double before = measure::crossings_per_second(wav.samples, 2205, changed, 22050);
    const double after = measure::crossings_per_second(wav.samples, changed + settle, wav.samples.size(), 22050);
    EXPECT_NEAR(before, 440.0, 15.0);
    EXPECT_NEAR(after, 880.0, 30.0);
}

}  // namespace

namespace {

// Each voice streams its clip: a loop shorter than what the card holds
// queued comes round again and again, and a clip longer than it is fed on,
// with no gap in either.
class OpenAlStreaming : public OpenAlDevice, public ::testing::WithParamInterface<double> {};

TEST_P(OpenAlStreaming, PlaysOnWithoutAGap) {
    music->clip = tone(GetParam());
    music->play();
    const std::size_t from = WaveOutput::samples_written();
    play_for(1.6);
    const WaveFile wav = WaveOutput::close_and_read(engine);
    device = nullptr;
    constexpr std::size_t kPiece = 220;  // 10 ms
    std::size_t checked = 0;
    // After the card's first moment, every piece carries the tone.
    for (std::size_t at = from + 2205; at + kPiece <= std::min(wav.samples.size(), from + 33075); at += kPiece) {
        ASSERT_GT(measure::rms_db(wav.samples, at, at + kPiece), -20.0) << "a gap at sample " << at - from;
        ++checked;
    }
    EXPECT_GT(checked, 100u);
}

INSTANTIATE_TEST_SUITE_P(Clips, OpenAlStreaming, ::testing::Values(0.3, 3.0));

// A clip still being made when its source starts: silent until its samples
// come, then heard from its play head, a loop fading in rather than
// starting at full volume.
TEST_F(OpenAlDevice, AClipMadeLateIsHeardFromItsHeadFadingIn) {
    auto late = std::make_shared<platform::AudioClip>("late", std::size_t{22050});
    music->clip = late;
    music->play();
    const std::size_t from = WaveOutput::samples_written();
    play_for(0.5);
    EXPECT_TRUE(music->is_playing()) << "its head moves while the samples are made";
    EXPECT_GT(music->position_samples(), 0u);
    ASSERT_TRUE(late->fill(tone_samples(1.0)));
    const std::size_t filled = WaveOutput::samples_written();
    play_for(2.2);
    const WaveFile wav = WaveOutput::close_and_read(engine);
    device = nullptr;
    EXPECT_LT(measure::rms_db(wav.samples, from + 2205, filled), -60.0) << "nothing to hear yet";
    const double coming_in = measure::rms_db(wav.samples, filled + 2205, filled + 2 * 2205);
    const double full = measure::rms_db(wav.samples, filled + 18 * 2205, filled + 20 * 2205);
    EXPECT_GT(full, -12.0) << "heard once made";
    EXPECT_LT(coming_in, full - 6.0) << "a loop fades in";
}

}  // namespace
