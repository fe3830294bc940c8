#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace {

// The sample count is cut to a whole number: 0.5 s at 22050 gives 11025. A constant level will do,
// since the tests follow the play head and not the sound.
platform::AudioClipPtr clip_of(double seconds, int rate = 22050) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "tone";
    clip->sample_rate = rate;
    clip->samples.assign(static_cast<std::size_t>(seconds * rate), 0.25f);
    return clip;
}

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"S",
                     [this](platform::Scene& s) {
                         auto& holder = s.create("Script_Holder");
                         shot = &holder.add_component<platform::AudioSource>();
                         shot->clip = clip_of(0.5);
                         music = &holder.add_component<platform::AudioSource>();
                         music->clip = clip_of(1.0);
                         music->loop = true;
                         music->play_on_awake = true;
                         music->volume = 0.2f;
                     }},
                    {"T", [](platform::Scene&) {}}});
        load("S");
    }
    // Asks the mixer instead of the source, so a test can check that both agree. The cast lets
    // this const helper reach the engine's audio.
    bool mixing(const platform::AudioSource* s) const {
        const auto& playing = const_cast<platform::Engine&>(engine).audio().playing();
        return std::find(playing.begin(), playing.end(), s) != playing.end();
    }
    // Both pointers are set while scene S is built and belong to its object, so they may be used
    // only after the load and while S stays loaded.
    platform::AudioSource* shot = nullptr;
    platform::AudioSource* music = nullptr;
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndStopsWhenDisabled) {
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(shot->is_playing());
    run(30);
    music->game_object().set_active(false);
    EXPECT_FALSE(music->is_playing());
    EXPECT_FALSE(mixing(music));
    music->game_object().set_active(true);
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(music->position_samples(), 0u) << "each activation starts it from the beginning";
    // One play came from loading the scene and one from switching the object back on.
    EXPECT_EQ(music->play_count(), 2);
}

// Headless, the null device still moves the play head with real frame time.
TEST_F(AudioSourceTest, TheNullDeviceEndsANonLoopingClipAndWrapsALoopingOne) {
    shot->play();
    EXPECT_TRUE(mixing(shot));
    run(29);
    EXPECT_TRUE(shot->is_playing());
    EXPECT_NEAR(shot->position_seconds(), 29.0 / 60, 0.01);
    run(2);
    EXPECT_FALSE(shot->is_playing());
    EXPECT_FALSE(mixing(shot));
    EXPECT_EQ(shot->position_samples(), 0u);
    // Together with the 31 frames already run this makes ten seconds, ten times the length of the
    // loop.
    run(60 * 10 - 31);
    EXPECT_TRUE(music->is_playing());
    EXPECT_LT(music->position_seconds(), 1.0);
}

// Taken up at a sample: inside the clip it plays on from there; past its
// end a loop comes round into it and a one-shot has nothing left. Each is
// a new start, which the devices hear as one.
TEST_F(AudioSourceTest, PlayFromTakesTheVoiceUpAtASample) {
    struct Case {
        platform::AudioSource* source;
        std::size_t from;
        bool playing;
        std::size_t at;
    };
    for (const Case c : {Case{music, 11025, true, 11025}, Case{music, 22050 * 3 + 7, true, 7},
                         Case{shot, 100, true, 100}, Case{shot, 11025, false, 0}, Case{shot, 50000, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.source == music ? " of the loop" : " of the one-shot"));
        const int plays = c.source->play_count();
        c.source->play_from(c.from);
        EXPECT_EQ(c.source->is_playing(), c.playing);
        EXPECT_EQ(c.source->position_samples(), c.at);
        EXPECT_EQ(c.source->play_count(), plays + 1);
        EXPECT_EQ(mixing(c.source), c.playing);
    }
    music->play_from(22050 / 4);
    run(30);
    EXPECT_NEAR(music->position_seconds(), 0.75, 0.01) << "it plays on from where it was taken up";
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    shot->play();
    run(10);
    ASSERT_GT(shot->position_samples(), 0u);
    shot->play();
    EXPECT_EQ(shot->position_samples(), 0u);
    EXPECT_TRUE(shot->is_playing());
    EXPECT_EQ(shot->play_count(), 2);
    // A restart must not enter the source in the mix a second time.
    EXPECT_EQ(std::count(engine.audio().playing().begin(), engine.audio().playing().end(), shot), 1);
    // 39 frames have passed since the first play, so a clip that had not restarted would have
    // ended by now.
    run(29);
    EXPECT_TRUE(shot->is_playing()) << "the restart gives it its whole length again";
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeEvenWhenGameTimeStands) {
    shot->play();
    engine.time().set_time_scale(0.0f);
    // Longer than the clip's 30 frames, so it ends only if the head ignores the zero time scale.
    run(40);
    EXPECT_FALSE(shot->is_playing());
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndAnEmptyClipPlaysNothing) {
    music->stop();
    EXPECT_FALSE(music->is_playing());
    EXPECT_FALSE(mixing(music));
    music->stop();  // stopping a stopped source changes nothing
    // Covers both ways of having nothing to play: no clip at all, then a clip without samples.
    shot->clip = nullptr;
    shot->play();
    EXPECT_FALSE(shot->is_playing());
    shot->clip = std::make_shared<platform::AudioClip>();
    shot->play();
    EXPECT_FALSE(shot->is_playing());
}

TEST_F(AudioSourceTest, SourcesLeaveTheMixWithTheirSceneButTheListenerVolumeStays) {
    // The volume is held between 0 and 1, so 1.5 becomes 1 and -1 becomes 0.
    engine.audio().set_listener_volume(1.5f);
    EXPECT_FLOAT_EQ(engine.audio().listener_volume(), 1.0f);
    engine.audio().set_listener_volume(-1.0f);
    EXPECT_FLOAT_EQ(engine.audio().listener_volume(), 0.0f);
    shot->play();
    engine.scenes().load_scene("T");
    run(1);
    // Read from the mixer alone, because the sources went away with their scene.
    EXPECT_TRUE(engine.audio().playing().empty());
    EXPECT_FLOAT_EQ(engine.audio().listener_volume(), 0.0f);
    run(5);
}

// The play head moves at the source's pitch on every device, sample for
// sample the same on every run: a pitched clip ends sooner, and a pitch
// changed while playing moves the head at the new rate from then on.
TEST_F(AudioSourceTest, ThePitchSetsTheRateOfThePlayHead) {
    struct Case {
        float pitch;
        int frames;            // of 1/60 s, 367.5 samples at pitch 1
        std::size_t position;  // of the play head after them
    };
    // Ten frames at half pitch make 1837.5 samples, reported as 1837. A negative pitch counts as
    // 0, so the head stays put while the source still plays. Pitch 100 gives 3 x 367.5 x 8 = 8820;
    // a fourth frame would pass the clip's 11025 samples.
    const Case cases[] = {{1.0f, 10, 3675}, {2.0f, 10, 7350}, {0.5f, 10, 1837}, {0.0f, 10, 0},
                          {-3.0f, 10, 0},   {100.0f, 3, 8820}};  // at most 8 times as fast
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        shot->pitch = c.pitch;
        shot->play();
        run(c.frames);
        EXPECT_TRUE(shot->is_playing());
        EXPECT_EQ(shot->position_samples(), c.position);
        shot->stop();
    }
    shot->pitch = std::nanf("");
    EXPECT_FLOAT_EQ(shot->playback_rate(), 1.0f) << "a pitch that is no number plays at the normal rate";

    // 0.5 s at double speed: over in a quarter of a second.
    shot->pitch = 2.0f;
    shot->play();
    // Each frame now moves 735 samples: 14 frames reach 10290, and the 15th lands exactly on
    // 11025, which already counts as the end.
    run(14);
    EXPECT_TRUE(shot->is_playing());
    run(1);
    EXPECT_FALSE(shot->is_playing());

    // Half a second at normal speed, then the rest at half speed.
    shot->pitch = 1.0f;
    shot->play();
    run(15);
    shot->pitch = 0.5f;
    // The first 15 frames covered 5512.5 samples, and the other 5512.5 take 30 frames at 183.75
    // each. The head must keep its fractions: cut to whole samples every frame, it would still be
    // short of the end after the last one.
    run(29);
    EXPECT_TRUE(shot->is_playing());
    run(1);
    EXPECT_FALSE(shot->is_playing());
}

}  // namespace
