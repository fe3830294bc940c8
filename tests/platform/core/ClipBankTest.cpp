#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/audio/ClipBank.h"

namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::ClipBank;
using platform::ClipJob;

AudioClipPtr clip_named(const std::string& name, std::size_t samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(samples, 0.5f);
    return clip;
}

ClipJob making(const std::string& name, std::size_t samples) {
    return [name, samples](std::stop_token) { return clip_named(name, samples); };
}

// A scene that asks for a clip still being made waits for it and gets it;
// every clip comes out as its job made it, whatever the threads' timing.
TEST(ClipBank, GivesEveryClipMadeInTheBackgroundWaitingForTheOnesNotDone) {
    for (unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        ClipBank bank;
        std::atomic<bool> release{false};
        std::vector<std::pair<std::string, ClipJob>> jobs;
        jobs.emplace_back("slow", [&release](std::stop_token stop) {
            while (!release && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return clip_named("slow", 7);
        });
        for (int i = 0; i < 20; ++i) jobs.emplace_back("c" + std::to_string(i), making("c" + std::to_string(i), 100 + i));
        bank.add(clip_named("ready", 3));
        bank.make_in_background(std::move(jobs), threads);
        EXPECT_EQ(bank.size(), 22u);
        EXPECT_TRUE(bank.ready("ready"));
        EXPECT_FALSE(bank.ready("slow"));
        EXPECT_FALSE(bank.ready("nothing"));
        EXPECT_EQ(bank.get("nothing"), nullptr);
        if (threads > 1) {
            for (int i = 0; i < 20; ++i) {
                const AudioClipPtr c = bank.get("c" + std::to_string(i));
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->samples.size(), static_cast<std::size_t>(100 + i));
            }
        }
        release = true;
        ASSERT_NE(bank.get("slow"), nullptr);
        EXPECT_EQ(bank.get("slow")->samples.size(), 7u);
        EXPECT_EQ(bank.get("slow"), bank.get("slow")) << "one clip, shared by every source that asks";
        EXPECT_TRUE(bank.ready("slow"));
        EXPECT_EQ(bank.get("c19")->samples.size(), 119u);
    }
}

// Closing the game while clips are still being made does not wait for them:
// the running job is asked to stop, the rest are never started.
TEST(ClipBank, GoingAwayStopsTheWorkNotDone) {
    std::atomic<int> started{0};
    {
        ClipBank bank;
        std::vector<std::pair<std::string, ClipJob>> jobs;
        for (int i = 0; i < 5; ++i) {
            jobs.emplace_back("j" + std::to_string(i), [&started](std::stop_token stop) -> AudioClipPtr {
                ++started;
                // Only a stop ends this job: without one the test would hang.
                while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return nullptr;
            });
        }
        bank.make_in_background(std::move(jobs), 1);
        while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(started, 1);
}

// A job that fails says so where the clip is asked for, not silently.
TEST(ClipBank, AJobsFailureReachesTheOneWhoAsks) {
    ClipBank bank;
    std::vector<std::pair<std::string, ClipJob>> jobs;
    jobs.emplace_back("bad", [](std::stop_token) -> AudioClipPtr { throw std::runtime_error("no memory for it"); });
    jobs.emplace_back("good", making("good", 5));
    bank.make_in_background(std::move(jobs), 1);
    EXPECT_THROW(bank.get("bad"), std::runtime_error);
    EXPECT_EQ(bank.get("good")->samples.size(), 5u);
}

}  // namespace
