/*
 * Drives the audio component through a scene built in a test world and checks which voices play,
 * from where and how often. The fixture registers a scene builder, load() runs it, and the builder
 * hands each clip field a made clip before the tests call the play methods. One table ties source
 * fields to clip fields and expected settings, and both the builder and the checks read it. The
 * sound switch is static state shared with the component, so tests that shut it rely on the
 * fixture or on themselves to put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestName.h"
#include "TestWorld.h"
#include "audio/AudioIM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "state/StaticVariables.h"

namespace {

using platform::AudioClipPtr;
using platform::AudioSource;

// The samples are constant at 3277, about a tenth of the 16-bit full scale (3277 / 32768), so the
// clip has a real length to play through but no waveform to speak of.
AudioClipPtr clip_named(const std::string& name) {
    return std::make_shared<platform::AudioClip>(name, std::vector<std::int16_t>(22050, 3277));  // one second
}

struct Row {
    const char* source;
    // A pointer to member, so one loop in the builder can fill differently named fields through
    // audio->*r.clip.
    AudioClipPtr AudioIM::*clip;
    const char* clip_name;
    bool loop;
    bool play_when_enabled;
    float volume;
};

// The fourteen voices, in the order they are made.
const std::vector<Row> kRows{
    {"bgMusicAudioSource", &AudioIM::bgMusic, "bgMusic", true, true, 0.2f},
    {"bgWater_Source", &AudioIM::bgWater, "bgWater", true, true, 1.0f},
    {"bgHooting_Source", &AudioIM::bghooting, "bghooting", true, true, 1.0f},
    {"buttonClickSource", &AudioIM::buttonClick, "buttonClick", false, false, 1.0f},
    {"HornClickSource", &AudioIM::horn, "horn", false, false, 1.0f},
    {"FailedClickSource", &AudioIM::Failed, "Failed", false, false, 1.0f},
    {"CompleteClickSource", &AudioIM::Complete, "Complete", false, false, 1.0f},
    {"WoodenClipSource", &AudioIM::woodenclip, "woodenclip", false, false, 1.0f},
    {"StreetLightSource", &AudioIM::StreetLightsClip, "StreetLightsClip", false, false, 1.0f},
    {"BarrelClipSource", &AudioIM::BarrelClip, "BarrelClip", false, false, 1.0f},
    {"MetalFenceSource", &AudioIM::MetalFenceClip, "MetalFenceClip", false, false, 1.0f},
    {"MailBoxSource", &AudioIM::MailBoxClip, "MailBoxClip", false, false, 1.0f},
    {"BrickWallCollisionSource", &AudioIM::BrickWallCollisionClip, "BrickWallCollisionClip", false, false, 1.0f},
    {"LoadingSoundSource", &AudioIM::Loading_Sound, "Loading_Sound", true, false, 1.0f},
};

class AudioIMTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs on load(), not here. It reads skipped_clip at that moment, so a test
        // has to set that between SetUp and load().
        world.set_scenes({{"Menu", [this](platform::Scene& s) {
                             holder = &s.create("Script_Holder");
                             audio = &holder->add_component<AudioIM>();
                             for (const Row& r : kRows) {
                                 if (r.clip_name != skipped_clip) audio->*r.clip = clip_named(r.clip_name);
                             }
                         }}});
    }
    void TearDown() override {
        world.engine().scenes().unload();
        // The sound switch outlives the fixture; without the reset a test that ends with it shut
        // would silence the gated sounds of the next one.
        StaticVariables::reset_for_tests();
    }
    void load() { world.load("Menu"); }
    AudioSource* source(const char* field) const { return audio->source_by_field(field); }
    // Walks the table, so the names come out in table order whatever order the voices were started
    // in; expected lists must be written in that order.
    std::vector<std::string> playing() const {
        std::vector<std::string> out;
        for (const Row& r : kRows) {
            if (source(r.source)->is_playing()) out.emplace_back(r.source);
        }
        return out;
    }

    TestWorld world;
    // Initialised from world, so it must stay declared after it.
    platform::Engine& engine = world.engine();
    // This and audio point at objects the scene builder makes; they are null until load() and must
    // not be used before it.
    platform::GameObject* holder = nullptr;
    AudioIM* audio = nullptr;
    std::string skipped_clip;
};

TEST_F(AudioIMTest, MakesFourteenSourcesInTableOrderOnItsOwnObject) {
    load();
    const auto sources = holder->get_components<AudioSource>();
    // Has to be fatal, since the loop below indexes sources by table row.
    ASSERT_EQ(sources.size(), kRows.size());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& r = kRows[i];
        SCOPED_TRACE(r.source);
        EXPECT_EQ(source(r.source), sources[i]);
        ASSERT_NE(sources[i]->clip, nullptr);
        EXPECT_EQ(sources[i]->clip->name, r.clip_name);
        EXPECT_EQ(sources[i]->loop, r.loop);
        EXPECT_EQ(sources[i]->play_on_awake, r.play_when_enabled);
        EXPECT_EQ(sources[i]->volume, r.volume);
    }
}

TEST_F(AudioIMTest, MakingTheSourcesPlaysNothingButTheLoopsPlayOnALaterActivation) {
    load();
    // Three rows have play_on_awake set, yet a frame after loading they must still be silent; only
    // switching the object off and on starts them.
    world.frames(1);
    EXPECT_TRUE(playing().empty());
    holder->set_active(false);
    holder->set_active(true);
    EXPECT_EQ(playing(), (std::vector<std::string>{"bgMusicAudioSource", "bgWater_Source", "bgHooting_Source"}));
}

// playing_after alone can't tell a loop left running from one started again, so restarted records
// whether the play count rose. With -1, a shut gate and a running loop, it is true and false: the
// loop goes on untouched.
struct LoopCase {
    int animation;
    bool gate;
    bool was_playing;
    bool playing_after;
    bool restarted;
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// Test, and a second Test base would be ambiguous.
class LoopOperations : public AudioIMTest, public ::testing::WithParamInterface<LoopCase> {};

// -1 plays when the gate is open, -2 stops, anything else does nothing.
TEST_P(LoopOperations, PlayStopOrNothing) {
    const LoopCase c = GetParam();
    load();
    struct Op {
        const char* field;
        std::function<void(AudioIM&, std::int32_t)> call;
    };
    const Op ops[] = {{"bgMusicAudioSource", &AudioIM::playMusic},
                      {"bgWater_Source", &AudioIM::playWaterSwiming},
                      {"bgHooting_Source", &AudioIM::playHooting}};
    for (const Op& op : ops) {
        SCOPED_TRACE(op.field);
        AudioSource* s = source(op.field);
        if (c.was_playing) s->play();
        // Moves a running loop off sample 0, so that a position of 0 after the call proves a
        // restart.
        world.frames(10);
        // Read after the preparing play(), so only a play made by the operation counts.
        const int plays = s->play_count();
        StaticVariables::soundsEnabled = c.gate;
        op.call(*audio, c.animation);
        StaticVariables::soundsEnabled = true;
        EXPECT_EQ(s->is_playing(), c.playing_after);
        EXPECT_EQ(s->play_count() > plays, c.restarted);
        if (c.restarted) {
            EXPECT_EQ(s->position_samples(), 0u);
        }
        EXPECT_EQ(playing().size(), c.playing_after ? 1u : 0u) << "only its own source";
        // The next operation counts the playing voices, and this one left running would add to its
        // total.
        s->stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Animation, LoopOperations,
                         ::testing::Values(LoopCase{-1, true, false, true, true}, LoopCase{-1, true, true, true, true},
                                           LoopCase{-1, false, false, false, false},
                                           LoopCase{-1, false, true, true, false},
                                           LoopCase{-2, true, true, false, false},
                                           LoopCase{-2, false, true, false, false},
                                           LoopCase{-2, true, false, false, false},
                                           LoopCase{0, true, false, false, false}, LoopCase{1, true, true, true, false},
                                           LoopCase{-3, true, false, false, false}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             // The name leaves out the expected results, so two cases with the
                             // same animation, gate and starting state would clash, and gtest
                             // refuses duplicate names.
                             const LoopCase& c = info.param;
                             return "animation_" + test_name_part(c.animation) + (c.gate ? "_sound_on" : "_sound_off") +
                                    (c.was_playing ? "_while_playing" : "_while_stopped");
                         });

struct SoundCase {
    const char* op_name;
    std::function<void(AudioIM&)> op;
    const char* source;
    // True where a shut sound switch keeps the sound from starting; in the cases below that is the
    // click and the horn.
    bool gated;
};

class SoundOperations : public AudioIMTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundOperations, PlayTheirOwnSourceFromTheStartAndHonourTheGate) {
    const SoundCase& c = GetParam();
    load();
    AudioSource* s = source(c.source);
    c.op(*audio);
    EXPECT_EQ(playing(), (std::vector<std::string>{c.source}));
    world.frames(20);
    ASSERT_GT(s->position_samples(), 0u);
    c.op(*audio);  // again: the one voice restarts
    EXPECT_EQ(s->position_samples(), 0u);
    EXPECT_EQ(s->play_count(), 2);
    // Without this stop the voice would still be playing from the second call, and a gated sound
    // would look as if it had ignored the switch.
    s->stop();
    StaticVariables::soundsEnabled = false;
    c.op(*audio);
    EXPECT_EQ(s->is_playing(), !c.gated);
}

INSTANTIATE_TEST_SUITE_P(
    Named, SoundOperations,
    ::testing::Values(SoundCase{"click", &AudioIM::playButtonClickSound, "buttonClickSource", true},
                      SoundCase{"horn", &AudioIM::playHornClickSound, "HornClickSource", true},
                      SoundCase{"fail", &AudioIM::playFailSound, "FailedClickSource", false},
                      SoundCase{"complete", &AudioIM::playCompleteSound, "CompleteClickSource", false},
                      SoundCase{"mailbox", &AudioIM::playMailBoxSound, "MailBoxSource", false},
                      SoundCase{"fence", &AudioIM::playMetalFenceSound, "MetalFenceSource", false},
                      SoundCase{"barrel", &AudioIM::playBarrelClipSound, "BarrelClipSource", false},
                      SoundCase{"lights", &AudioIM::playStreetLightsSound, "StreetLightSource", false},
                      SoundCase{"wood", &AudioIM::playwoodenclipSound, "WoodenClipSource", false},
                      SoundCase{"brick", &AudioIM::playBrickWallCollisionSound, "BrickWallCollisionSource", false},
                      SoundCase{"loading", &AudioIM::playLoadingSound, "LoadingSoundSource", false}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.op_name); });

TEST_F(AudioIMTest, AClipLeftEmptyPlaysNothing) {
    // Set before load() so the builder passes over the horn's field. The source is still made,
    // with a null clip, and playing it must do nothing.
    skipped_clip = "horn";
    load();
    audio->playHornClickSound();
    EXPECT_FALSE(source("HornClickSource")->is_playing());
    EXPECT_EQ(source("HornClickSource")->clip, nullptr);
}

TEST_F(AudioIMTest, TheLoadingLoopRunsUntilTheSceneEnds) {
    load();
    audio->playLoadingSound();
    // The 70 frames below are enough for a one-second clip to end, so 600 outlast it more than
    // eight times and only a looping voice is still playing.
    world.frames(600);
    EXPECT_TRUE(source("LoadingSoundSource")->is_playing());
    audio->playButtonClickSound();
    world.frames(70);
    EXPECT_FALSE(source("buttonClickSource")->is_playing()) << "a one-second click ends by itself";
}

TEST_F(AudioIMTest, WithTheListenerMutedEveryOperationStillRuns) {
    // Silence at the listener must not be taken for a stopped voice: is_playing() still has to
    // report both sounds.
    engine.audio().set_listener_volume(0.0f);
    load();
    audio->playMusic(-1);
    audio->playButtonClickSound();
    EXPECT_EQ(playing(), (std::vector<std::string>{"bgMusicAudioSource", "buttonClickSource"}));
}

}  // namespace
