#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/GameObject.h"

namespace {

// The sound is the engine's, not a scene's: what the listener hears stays
// across scene loads, and the mixer and the clip bank are one pair, made
// the first time either is asked for.
class EngineSoundTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"Menu", [](platform::Scene&) {}}, {"Play", [](platform::Scene&) {}}});
        load("Menu");
    }
};

TEST_F(EngineSoundTest, ListenerVolumeSurvivesLoads) {
    engine.audio().set_listener_volume(0.0f);
    engine.scenes().load_scene("Play");
    run(1);
    EXPECT_FLOAT_EQ(engine.audio().listener_volume(), 0.0f);
}

TEST_F(EngineSoundTest, TheMixerAndTheClipsAreMadeOnceTogether) {
    platform::ClipBank& clips = engine.clips();
    platform::AudioMixer& mixer = engine.audio();
    EXPECT_EQ(&engine.clips(), &clips);
    EXPECT_EQ(&engine.audio(), &mixer);
    auto clip = std::make_shared<platform::AudioClip>("ding", std::vector<std::int16_t>(100, 3277));
    clips.add(clip);
    EXPECT_EQ(engine.clips().get("ding"), clip);
}

}  // namespace
