/*
 * Checks two sets of rules over stored settings: how a volume step from 1 to 5 becomes a gain on
 * the mixer, and which stored keys count as progress. The volume tests write steps through
 * set_step or straight into a MemoryStore, then read them back or apply them to a mixer. The fresh
 * start test needs no store, since is_progress judges a key by its name alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/store/MemoryStore.h"
#include "state/FreshStart.h"
#include "state/StoredKeys.h"
#include "state/Volumes.h"

namespace {

// Five steps 5 dB apart, full at the top and for what was never stored.
TEST(Volumes, FiveStepsFiveDecibelsApart) {
    for (std::int32_t step = 1; step <= Volumes::kSteps; ++step) {
        SCOPED_TRACE(step);
        // Gain is an amplitude ratio, hence 20 times the logarithm: step 5 is 0 dB or 1.0, and
        // step 1 is -20 dB or 0.1.
        EXPECT_NEAR(20.0 * std::log10(Volumes::gain(step)), -5.0 * (Volumes::kSteps - step), 1e-4);
    }
    platform::MemoryStore store;
    EXPECT_EQ(Volumes::step(store, Volumes::Kind::Music), 5);
    for (std::int32_t refused : {0, 6, -1}) EXPECT_FALSE(Volumes::set_step(store, Volumes::Kind::Music, refused));
    store.set_int(StoredKeys::Effects_Volume, 9);  // written by hand
    EXPECT_EQ(Volumes::step(store, Volumes::Kind::Effects), 5);
}

TEST(Volumes, EachGoesToItsOwnGroupOfTheMix) {
    platform::MemoryStore store;
    ASSERT_TRUE(Volumes::set_step(store, Volumes::Kind::Music, 1));
    ASSERT_TRUE(Volumes::set_step(store, Volumes::Kind::Effects, 3));
    platform::AudioMixer mixer;
    // Silenced before apply, so the last check can show that apply leaves the listener's volume
    // alone.
    mixer.set_listener_volume(0.0f);
    Volumes::apply(store, mixer);
    EXPECT_NEAR(mixer.group_volume(platform::AudioGroup::Music), 0.1f, 1e-5);
    EXPECT_NEAR(mixer.group_volume(platform::AudioGroup::Effects), 0.3162f, 1e-4);
    EXPECT_EQ(mixer.listener_volume(), 0.0f) << "the sound setting stays the sound setting's";
}

// What a fresh start takes and what it leaves, key by key.
TEST(FreshStart, ProgressGoesAndSettingsStay) {
    struct Case {
        const char* key;
        bool progress;
    };
    // The near misses matter most: Gun0, Car12 and Level_Stars_10 go, but Gun, Gunnar, Carousel
    // and Level_Stars_ stay, so a prefix without a number after it is not enough. Selected_Car
    // goes while Selected_Gun stays.
    for (const Case c : {
             Case{"TotalEarning", true},       Case{"Level_Stars_3", true},   Case{"Level_Stars_10", true},
             Case{"Gun1", true},               Case{"Car12", true},           Case{"Gun0", true},
             Case{"Selected_Item", true},      Case{"Selected_Car", true},    Case{"Spin_Wheel_Wait", true},
             Case{"Spin_Wheel_Count", true},   Case{"LevelNumber", true},     Case{"Level_To_Load", true},
             Case{"Mission_Paid_3_ride", true},
             Case{"Sound_Value", false},       Case{"Quality_Integer", false}, Case{"chooser", false},
             Case{"Selected_Gun", false},      Case{"MyMode", false},         Case{"ConsentValue", false},
             Case{"House_Ads_Off", false},     Case{"Reminder_School", false}, Case{"Music_Volume", false},
             Case{"Play_Seconds", false},      Case{"Hand_Play", false},      Case{"Interstitial_Wait", false},
             Case{"Ride_Wait_Car", false},     Case{"Gun", false},            Case{"Gunnar", false},
             Case{"Level_Stars_", false},      Case{"Carousel", false},
         }) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FreshStart::is_progress(c.key), c.progress);
    }
}

}  // namespace
