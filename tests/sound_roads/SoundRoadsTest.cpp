/*
 * Plays the synthesized clips through the audio sources of loaded scenes and checks that each
 * source holds the bank's own clip and stops or loops as expected. Both cases fill the engine's
 * clip bank first, then load a scene and run two frames before they look at a source. One case
 * starts all the manager's voices together on each of seven screens and lets the world run past
 * the longest one-shot. The other presses the shop's next and previous buttons and watches the one
 * source of each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontWorld.h"
#include "audio/AudioIM.h"
#include "desktop/SoundSynth.h"
#include "frontend/PlayerSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace {

// The field is what source_by_field looks up and the clip is the bank's name; neither can be
// derived from the other, as HornClickSource and horn show.
struct Voice {
    const char* field;
    const char* clip;
    bool loops;
};
// Every source of the audio manager and the clip it must sound.
constexpr Voice kVoices[] = {
    {"bgMusicAudioSource", "bgMusic", true},
    {"bgWater_Source", "bgWater", true},
    {"bgHooting_Source", "bghooting", true},
    {"buttonClickSource", "buttonClick", false},
    {"HornClickSource", "horn", false},
    {"FailedClickSource", "Failed", false},
    {"CompleteClickSource", "Complete", false},
    {"WoodenClipSource", "woodenclip", false},
    {"StreetLightSource", "StreetLightsClip", false},
    {"BarrelClipSource", "BarrelClip", false},
    {"MetalFenceSource", "MetalFenceClip", false},
    {"MailBoxSource", "MailBoxClip", false},
    {"BrickWallCollisionSource", "BrickWallCollisionClip", false},
    {"LoadingSoundSource", "Loading_Sound", true},
};

class SoundRoads : public ::testing::TestWithParam<const char*> {
protected:
    // The world is a member and so already built when this body runs, which puts the clips in
    // place before a test loads its scene.
    SoundRoads() { synthesize_game_clips(world.engine().clips()); }
    FrontWorld world;
};

// Each screen's voices carry the game's own clips: a voice started plays
// for its clip's length and then stops, or loops on.
TEST_P(SoundRoads, EveryVoiceSoundsItsOwnClipForItsLength) {
    world.load(GetParam());
    world.frames(2);
    AudioIM& audio = world.audio();
    for (const Voice& v : kVoices) {
        SCOPED_TRACE(v.field);
        platform::AudioSource* source = audio.source_by_field(v.field);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name, v.clip);
        // Compares the pointers: a separate copy under the same name would pass the check above
        // and fail here.
        EXPECT_EQ(source->clip, world.engine().clips().get(v.clip));
        EXPECT_FALSE(source->clip->samples.empty());
        EXPECT_EQ(source->loop, v.loops);
        // The voices are started together, so the loop after the next frame also shows that none
        // of them silenced another.
        source->play();
    }
    world.frames(1);
    for (const Voice& v : kVoices) EXPECT_TRUE(audio.source_by_field(v.field)->is_playing()) << v.field;
    // Loops are left out because they do not end by themselves. If the longest one-shot took 2.0
    // s, the world would run 2.1 s, enough for the others to end too.
    double longest = 0;
    for (const Voice& v : kVoices) {
        if (!v.loops) longest = std::max(longest, audio.source_by_field(v.field)->clip->length_seconds());
    }
    world.seconds(longest + 0.1);
    for (const Voice& v : kVoices) {
        EXPECT_EQ(audio.source_by_field(v.field)->is_playing(), v.loops) << v.field;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SoundRoads,
                         ::testing::Values("Main_Menu_Scene", "Player_Selection_IM", "Level_Selection_Scene",
                                           "Game_Play_IM", "Level_Selection", "SuperMain", "SpinWheel"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Stepping through the shop: every item on show sounds one of the game's
// clips, the new one cutting off the last on the row's single voice.
TEST(ShopSounds, EveryItemOnShowPlaysAGameClip) {
    FrontWorld world;
    synthesize_game_clips(world.engine().clips());
    world.load("Shop");
    world.frames(2);
    for (const std::string prefix : {"Gun", "Car"}) {
        platform::AudioSource* source =
            world.obj(prefix + "_Family").get_component<platform::AudioSource>();
        ASSERT_NE(source, nullptr);
        // Each direction gets one press per entry: a row of four takes four next presses, then
        // four previous ones.
        const std::size_t items = world.obj(prefix + "_Family").get_component<PlayerSelection>()->FireAudioClip.size();
        for (const std::string button : {"NextVehicle", "PreviousVehicle"}) {
            for (std::size_t i = 0; i < items; ++i) {
                SCOPED_TRACE(button + prefix + " #" + std::to_string(i));
                // Lets the clip from the last press move on from zero; otherwise the position
                // check below would hold without a restart.
                world.frames(5);
                ASSERT_TRUE(world.press(button + prefix));
                ASSERT_NE(source->clip, nullptr);
                // Looking the clip up by its own name shows it is the bank's object without a list
                // of which item uses which clip.
                EXPECT_EQ(world.engine().clips().get(source->clip->name), source->clip);
                EXPECT_TRUE(source->is_playing());
                EXPECT_EQ(source->position_seconds(), 0.0);
            }
        }
    }
}

}  // namespace
