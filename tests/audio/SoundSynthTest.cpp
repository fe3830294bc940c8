#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundSynth.h"
#include "audio/SoundSynthKit.h"
#include "audio/SoundSynthRecipes.h"
#include "audio/SoundSynthScore.h"
#include "platform/audio/ClipBank.h"

namespace {

struct ClipCase {
    const char* name;
    double min_seconds;
    double max_seconds;
    bool loops;
};

// Every clip field of the audio manager (the shop's items use these too),
// the splash's jingle and the rides' sounds.
const ClipCase kClips[] = {
    {"bgMusic", 60.0, 120.0, true},        {"bgWater", 2.0, 8.0, true},
    {"bghooting", 1.0, 6.0, true},         {"buttonClick", 0.02, 0.15, false},
    {"horn", 0.2, 1.0, false},             {"Failed", 0.5, 2.5, false},
    {"Complete", 0.5, 2.5, false},         {"woodenclip", 0.05, 0.8, false},
    {"StreetLightsClip", 0.05, 0.8, false}, {"BarrelClip", 0.05, 0.8, false},
    {"MetalFenceClip", 0.05, 1.0, false},  {"MailBoxClip", 0.05, 0.8, false},
    {"BrickWallCollisionClip", 0.05, 1.0, false}, {"Loading_Sound", 4.0, 30.0, true},
    {"Splash_Jingle", 1.0, 3.0, false},    {"Car_Engine", 0.5, 4.0, true},
    {"Horse_Gallop", 1.0, 4.0, true},      {"Swing_Creak", 0.2, 1.0, false},
    {"Time_Up_Soft", 1.5, 3.5, false},
    {"Corner_Tune", 60.0, 90.0, true},
};

class Clips : public ::testing::TestWithParam<ClipCase> {};

// Each clip is made to its own loudness, which is what balances the screens
// against each other; nothing reaches full scale, so nothing clips.
TEST_P(Clips, AreMonoOfTheRightLengthAtTheirLoudnessAndNeverClip) {
    const ClipCase c = GetParam();
    const platform::AudioClipPtr clip = SoundSynth::make(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sample_rate, SoundSynth::kSampleRate);
    EXPECT_GE(clip->length_seconds(), c.min_seconds);
    EXPECT_LE(clip->length_seconds(), c.max_seconds);
    EXPECT_EQ(SoundSynth::loops(c.name), c.loops);
    for (float x : clip->samples) ASSERT_TRUE(std::isfinite(x));
    EXPECT_LE(synth::peak(clip->samples), 0.95);
    const double level = SoundSynth::level_db(c.name);
    EXPECT_GE(level, -35.0) << "loud enough to hear";
    EXPECT_LE(level, -10.0);
    EXPECT_NEAR(synth::rms_db(clip->samples), level, 0.3);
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
        EXPECT_LE(std::fabs(s.front() - s.back()), largest_step);
        EXPECT_LE(std::fabs(s.front() - s.back()), 0.1f);
    } else {
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
    }
}

TEST_P(Clips, AreTheSameOnEveryRun) {
    const ClipCase c = GetParam();
    EXPECT_EQ(SoundSynth::make(c.name)->samples, SoundSynth::make(c.name)->samples);
}

INSTANTIATE_TEST_SUITE_P(Game, Clips, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(SoundSynth, FillsTheBankWithEveryClipAndNothingElse) {
    platform::ClipBank bank;
    synthesize_game_clips(bank);
    EXPECT_EQ(bank.size(), std::size(kClips));
    EXPECT_EQ(SoundSynth::clip_names().size(), std::size(kClips));
    for (const ClipCase& c : kClips) EXPECT_NE(bank.get(c.name), nullptr) << c.name;
    EXPECT_EQ(SoundSynth::make("bgmusic"), nullptr);
    EXPECT_FALSE(SoundSynth::loops("nothing"));
    EXPECT_TRUE(std::isnan(SoundSynth::level_db("nothing")));
}

TEST(SoundSynth, TheClipsDiffer) {
    std::vector<std::vector<float>> seen;
    for (const ClipCase& c : kClips) {
        auto samples = SoundSynth::make(c.name)->samples;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), samples), 0) << c.name;
        seen.push_back(std::move(samples));
    }
}

// Made on the bank's threads, every clip comes out sample for sample as
// made here and now: a headless run sounds the same whatever the timing.
TEST(SoundSynth, TheBackgroundMakesTheSameClips) {
    platform::ClipBank now;
    synthesize_game_clips(now);
    platform::ClipBank later;
    start_game_clips(later);
    for (const ClipCase& c : kClips) {
        ASSERT_NE(later.get(c.name), nullptr) << c.name;
        EXPECT_EQ(later.get(c.name)->samples, now.get(c.name)->samples) << c.name;
    }
}

TEST(SoundSynth, AClipNoLongerWantedIsNotMade) {
    std::atomic<bool> stop{true};
    EXPECT_EQ(SoundSynth::make("bgMusic", &stop), nullptr);
    stop = false;
    EXPECT_NE(SoundSynth::make("bgMusic", &stop), nullptr);
}

// The tune plays a minute and more before it comes round: no stretch of it
// repeats the bars a whole number of bars earlier, up to a minute back.
// The one sound over the silenced park at time up is soft: quieter than the
// failed and complete jingles over all and at its loudest moment, mellow
// (little of its energy in the quick changes of a buzz or a click), and dying
// away rather than stopping.
TEST(SoundSynth, TheTimeUpSoundIsSofterAndMellowerThanTheResultJingles) {
    const auto brightness = [](const std::vector<float>& s) {
        double all = 0.0;
        double change = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            all += static_cast<double>(s[i]) * s[i];
            change += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        }
        return change / all;
    };
    // The level of the loudest twentieth of a second, dBFS.
    const auto loudest_moment = [](const std::vector<float>& s) {
        const std::size_t window = synth::at(0.05);
        double loudest = -200.0;
        for (std::size_t i = 0; i + window <= s.size(); i += window / 2) {
            loudest = std::max(loudest, synth::rms_db(std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(i),
                                                                         s.begin() + static_cast<std::ptrdiff_t>(i + window))));
        }
        return loudest;
    };
    const std::vector<float> soft = SoundSynth::make("Time_Up_Soft")->samples;
    for (const char* loud : {"Failed", "Complete"}) {
        const std::vector<float> other = SoundSynth::make(loud)->samples;
        EXPECT_LT(synth::rms_db(soft), synth::rms_db(other) - 3.0) << loud;
        EXPECT_LT(loudest_moment(soft), loudest_moment(other) - 3.0) << loud;
        EXPECT_LT(brightness(soft), brightness(other) * 0.7) << loud;
    }
    const std::size_t tenth = soft.size() / 10;
    const std::vector<float> last(soft.end() - static_cast<std::ptrdiff_t>(tenth), soft.end());
    EXPECT_LT(synth::rms_db(last), synth::rms_db(soft) - 12.0) << "it stops instead of dying away";
}

TEST(ParkMusic, DoesNotComeRoundWithinAMinute) {
    ASSERT_TRUE(synth::park_music_score_reads());
    const platform::AudioClipPtr music = SoundSynth::make("bgMusic");
    const std::vector<float>& s = music->samples;
    const std::size_t bar = synth::at(2.0);  // 120 beats a minute, four a bar
    const std::size_t window = synth::at(16.0);
    double worst = 0.0;
    int worst_bars = 0;
    for (int bars = 1; bars * bar <= synth::at(60.0); ++bars) {
        const std::size_t lag = static_cast<std::size_t>(bars) * bar;
        for (std::size_t from = 0; from + lag + window <= s.size(); from += 4 * bar) {
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (std::size_t i = from; i < from + window; i += 2) {
                xy += static_cast<double>(s[i]) * s[i + lag];
                xx += static_cast<double>(s[i]) * s[i];
                yy += static_cast<double>(s[i + lag]) * s[i + lag];
            }
            const double likeness = xy / std::sqrt(xx * yy);
            if (likeness > worst) {
                worst = likeness;
                worst_bars = bars;
            }
        }
    }
    EXPECT_LT(worst, 0.9) << "16 s of the tune come back " << worst_bars << " bars later";
}

// The quiet screens' tune is gentle all through: a bed lies under every
// rest, so no stretch of it falls silent, and with no drums no moment of it
// jumps far above the rest; it is as loud as the park's tune, so going from
// the menu to the fun corner is no jump either.
TEST(CornerTune, NeverFallsSilentAndHasNoBeats) {
    ASSERT_TRUE(synth::corner_tune_score_reads());
    const std::vector<float> s = SoundSynth::make("Corner_Tune")->samples;
    const double whole = synth::rms_db(s);
    const std::size_t window = synth::at(0.1);
    double quietest = 0.0;
    double loudest = -200.0;
    for (std::size_t from = 0; from + window <= s.size(); from += window) {
        const double db = synth::rms_db(synth::Samples(s.begin() + from, s.begin() + from + window));
        quietest = std::min(quietest, db - whole);
        loudest = std::max(loudest, db - whole);
    }
    EXPECT_GT(quietest, -20.0) << "a tenth of a second almost silent";
    EXPECT_LT(loudest, 8.0) << "a beat that stands out of the tune";
    EXPECT_EQ(SoundSynth::level_db("Corner_Tune"), SoundSynth::level_db("bgMusic"));
}

// A peak over the ceiling is ducked for a moment, not squared off: the
// sound keeps its shape (its gain moves smoothly from sample to sample) and
// away from the peak nothing changes but the overall level.
TEST(Levels, PeaksAreDuckedNotSquaredOff) {
    synth::Samples s(synth::at(1.0));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool loud = i >= synth::at(0.5) && i < synth::at(0.52);
        s[i] = static_cast<float>((loud ? 1.5 : 0.3) * std::sin(synth::kTau * 440.0 * static_cast<double>(i) / synth::kRate));
    }
    const synth::Samples before = s;
    synth::set_level(s, synth::rms_db(s), 0.95f);
    EXPECT_LE(synth::peak(s), 0.95);
    double last_gain = 0.0;
    std::size_t last = 0;
    double steepest = 0.0;  // change of gain a sample
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(before[i]) < 0.05f) continue;  // near a zero the ratio says nothing
        const double gain = s[i] / before[i];
        if (last_gain != 0.0) steepest = std::max(steepest, std::fabs(gain - last_gain) / static_cast<double>(i - last));
        last_gain = gain;
        last = i;
    }
    EXPECT_LT(steepest, 0.01) << "the gain jumps within a wave: the peak was clipped";
    const double far_before = s[synth::at(0.2) + 12] / before[synth::at(0.2) + 12];
    const double far_after = s[synth::at(0.9) + 12] / before[synth::at(0.9) + 12];
    EXPECT_NEAR(far_before, far_after, 1e-3);
}

// The written form of the tunes: notes and chords as written, and every
// slip (a bar too long or too short, a note that is no note) refused.
TEST(Score, ReadsNotesAndChordsAndRefusesWhatDoesNotRead) {
    const auto notes = synth::read_melody("C4-4 F#5-2 Bb3-2 R-4 A4-4 | G5-16");
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].note, 60);
    EXPECT_EQ(notes[1].note, 78);
    EXPECT_EQ(notes[2].note, 58);
    EXPECT_EQ(notes[3].step, 12) << "the rest takes its time";
    EXPECT_EQ(notes[4].step, 16);
    EXPECT_EQ(notes[4].length, 16);
    EXPECT_EQ(synth::bars_of_melody("C4-16|D4-16 |"), 2);

    const auto chords = synth::read_chords("C Am F,G7");
    ASSERT_EQ(chords.size(), 4u);
    EXPECT_EQ(chords[1].tones(57), (std::vector<int>{57, 60, 64}));
    EXPECT_EQ(chords[2].step, 32);
    EXPECT_EQ(chords[3].length, 8);
    EXPECT_EQ(chords[3].tones(55), (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(synth::bars_of_chords("C Am F,G7"), 3);

    for (const char* bad : {"C4-4 D4-4 E4-4", "C4-8 | C4-16", "H4-16", "C4-", "C4-x", "C4 16", "C4-16 || D4-16"}) {
        EXPECT_THROW(synth::read_melody(bad), synth::ScoreError) << bad;
    }
    for (const char* bad : {"C,F,G", "Cmaj", "X"}) EXPECT_THROW(synth::read_chords(bad), synth::ScoreError) << bad;
}

// The loudness plan: the menus play the tune alone, at a fifth of full
// volume; the loops the park adds under it (its air, and the engine, the
// gallop or the water as the child plays) raise that by less than 3 dB.
TEST(Levels, LoopsUnderTheParkTuneAddLessThanThreeDecibels) {
    const double music = SoundSynth::level_db("bgMusic") + 20.0 * std::log10(0.2);
    const auto power = [](double db) { return std::pow(10.0, db / 10.0); };
    const auto with = [&](std::initializer_list<const char*> loops) {
        double p = power(music);
        for (const char* name : loops) p += power(SoundSynth::level_db(name));
        return 10.0 * std::log10(p) - music;
    };
    EXPECT_LT(with({"Loading_Sound"}), 1.5) << "the park as it starts";
    EXPECT_LT(with({"Loading_Sound", "Car_Engine"}), 3.0) << "driving";
    EXPECT_LT(with({"Loading_Sound", "Horse_Gallop"}), 3.0) << "on the horses";
    EXPECT_LT(with({"Loading_Sound", "bgWater"}), 3.0) << "swimming";
}

}  // namespace
