/*
 * Checks the synthesized game clips against a table of expected names, length ranges and loop
 * flags. The parameterized cases rebuild a clip by name for each row and inspect its samples for
 * format, loudness, clean ends and repeatability. Two plain cases then look across the whole
 * table: one fills a clip bank and compares it with the rows, the other looks for rows with
 * identical samples. A clip added to the bank needs a row here, or the size check fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/SoundSynth.h"
#include "platform/audio/ClipBank.h"

namespace {

// Both length bounds are inclusive. The name also becomes the test's suffix, so it may hold only
// letters, digits and underscores.
struct ClipCase {
    const char* name;
    double min_seconds;
    double max_seconds;
    bool loops;
};

// Every clip field of the audio manager; the shop's items use these too.
const ClipCase kClips[] = {
    {"bgMusic", 4.0, 16.0, true},          {"bgWater", 2.0, 8.0, true},
    {"bghooting", 1.0, 6.0, true},         {"buttonClick", 0.02, 0.15, false},
    {"horn", 0.2, 1.0, false},             {"Failed", 0.5, 2.5, false},
    {"Complete", 0.5, 2.5, false},         {"woodenclip", 0.05, 0.8, false},
    {"StreetLightsClip", 0.05, 0.8, false}, {"BarrelClip", 0.05, 0.8, false},
    {"MetalFenceClip", 0.05, 1.0, false},  {"MailBoxClip", 0.05, 0.8, false},
    {"BrickWallCollisionClip", 0.05, 1.0, false}, {"Loading_Sound", 1.0, 4.0, true},
};

class Clips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clips, AreMonoAtTheSampleRateOfTheRightLengthAndAudible) {
    const ClipCase c = GetParam();
    const platform::AudioClipPtr clip = SoundSynth::make(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sample_rate, SoundSynth::kSampleRate);
    EXPECT_GE(clip->length_seconds(), c.min_seconds);
    EXPECT_LE(clip->length_seconds(), c.max_seconds);
    EXPECT_EQ(SoundSynth::loops(c.name), c.loops);
    double energy = 0.0;
    float peak = 0.0f;
    for (float x : clip->samples) {
        // A NaN would slip past the peak, since std::max keeps its first argument when the
        // comparison is false.
        ASSERT_TRUE(std::isfinite(x));
        energy += static_cast<double>(x) * x;
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.5f) << "loud enough to hear under the music";
    // One sample of 0.5 in a clip of 10,000 passes the peak check, but its root mean square is 0.5
    // / 100 = 0.005 and fails here.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples.size())), 0.02) << "not silent";
}

// A loop's last sample runs on into its first with no bigger jump than any
// inside it; a one-shot starts and ends at silence. Either way, no click.
TEST_P(Clips, JoinWithoutAClick) {
    const ClipCase c = GetParam();
    const platform::AudioClipPtr clip = SoundSynth::make(c.name);
    const auto& s = clip->samples;
    ASSERT_GT(s.size(), 2u);
    float largest_step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
    if (c.loops) {
        // The first bound holds a smooth loop to its own smoothness; the second caps the seam even
        // where the inner steps are large.
        EXPECT_LE(std::fabs(s.front() - s.back()), largest_step);
        EXPECT_LE(std::fabs(s.front() - s.back()), 0.1f);
    } else {
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
    }
}

TEST_P(Clips, AreTheSameOnEveryRun) {
    const ClipCase c = GetParam();
    // Equality has no tolerance, so noise seeded from a clock or carried over between calls would
    // fail.
    EXPECT_EQ(SoundSynth::make(c.name)->samples, SoundSynth::make(c.name)->samples);
}

INSTANTIATE_TEST_SUITE_P(Game, Clips, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(SoundSynth, FillsTheBankWithEveryClipAndNothingElse) {
    platform::ClipBank bank;
    synthesize_game_clips(bank);
    EXPECT_EQ(bank.size(), std::size(kClips));
    for (const ClipCase& c : kClips) EXPECT_NE(bank.get(c.name), nullptr) << c.name;
    // Names are case-sensitive: the table has bgMusic, and this spelling gives null.
    EXPECT_EQ(SoundSynth::make("bgmusic"), nullptr);
    EXPECT_FALSE(SoundSynth::loops("nothing"));
}

TEST(SoundSynth, TheClipsDiffer) {
    std::vector<std::vector<float>> seen;
    for (const ClipCase& c : kClips) {
        auto samples = SoundSynth::make(c.name)->samples;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), samples), 0) << c.name;
        seen.push_back(std::move(samples));
    }
}

}  // namespace
