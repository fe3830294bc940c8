#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "TestWorld.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"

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
    return [name, samples](const std::atomic<bool>&) { return clip_named(name, samples); };
}

// A scene that asks for a clip still being made waits for it and gets it;
// every clip comes out as its job made it, whatever the threads' timing.
TEST(ClipBank, GivesEveryClipMadeInTheBackgroundWaitingForTheOnesNotDone) {
    for (unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        ClipBank bank;
        std::atomic<bool> release{false};
        std::vector<std::pair<std::string, ClipJob>> jobs;
        jobs.emplace_back("slow", [&release](const std::atomic<bool>& stop) {
            while (!release && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
            jobs.emplace_back("j" + std::to_string(i), [&started](const std::atomic<bool>& stop) -> AudioClipPtr {
                ++started;
                // Only a stop ends this job: without one the test would hang.
                while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    jobs.emplace_back("bad", [](const std::atomic<bool>&) -> AudioClipPtr { throw std::runtime_error("no memory for it"); });
    jobs.emplace_back("good", making("good", 5));
    bank.make_in_background(std::move(jobs), 1);
    EXPECT_THROW(bank.get("bad"), std::runtime_error);
    EXPECT_EQ(bank.get("good")->samples.size(), 5u);
}

// Without threads the clips are made one a frame, in their order; one asked
// for before its turn is made there and then, and not again later.
TEST(ClipBank, WithoutThreadsMakesOneClipAFrameOrAtOnceWhenAsked) {
    TestWorld world;
    platform::Engine& engine = world.engine();
    std::vector<std::string> made;
    std::vector<std::pair<std::string, ClipJob>> jobs;
    for (const char* name : {"first", "second", "third", "fourth"}) {
        jobs.emplace_back(name, [&made, name](const std::atomic<bool>&) {
            made.emplace_back(name);
            return clip_named(name, 10);
        });
    }
    ClipBank& bank = engine.clips();
    bank.make_in_background(std::move(jobs), 0);
    EXPECT_TRUE(bank.between_frames());
    EXPECT_TRUE(made.empty()) << "nothing is made before it is asked for or a frame ends";
    EXPECT_FALSE(bank.ready("first"));
    ASSERT_NE(bank.get("third"), nullptr);
    EXPECT_EQ(made, (std::vector<std::string>{"third"}));
    engine.frame(1.0f / 60);
    EXPECT_EQ(made, (std::vector<std::string>{"third", "first"}));
    EXPECT_TRUE(bank.ready("first"));
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(made, (std::vector<std::string>{"third", "first", "second", "fourth"}));
    EXPECT_EQ(bank.get("fourth")->name, "fourth");
    EXPECT_EQ(bank.get("third"), bank.get("third"));
    EXPECT_EQ(made.size(), 4u);
}

}  // namespace
