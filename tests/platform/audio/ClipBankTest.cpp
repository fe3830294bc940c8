#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "TestWorld.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"

namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::ClipBank;
using platform::ClipOrder;

std::vector<std::int16_t> samples_of(std::size_t length, std::int16_t value = 1000) {
    return std::vector<std::int16_t>(length, value);
}

ClipOrder making(const std::string& name, std::size_t length) {
    return {name, length, 22050, [length](const std::atomic<bool>&) { return samples_of(length); }};
}

// Asking never waits: a clip still being made is handed out at once, of its
// full length, and its samples are there once made, as its job made them,
// whatever the threads' timing. Every source that asks shares the one clip.
TEST(ClipBank, HandsEveryClipOutAtOnceAndFillsItWhenMade) {
    for (unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        ClipBank bank;
        std::atomic<bool> release{false};
        std::vector<ClipOrder> orders;
        orders.push_back({"slow", 7, 22050, [&release](const std::atomic<bool>& stop) {
                              while (!release && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                              return samples_of(7, -5);
                          }});
        for (int i = 0; i < 20; ++i) orders.push_back(making("c" + std::to_string(i), 100 + i));
        bank.add(std::make_shared<AudioClip>("ready", samples_of(3)));
        bank.make_in_background(std::move(orders), threads);
        EXPECT_EQ(bank.size(), 22u);
        EXPECT_TRUE(bank.ready("ready"));
        EXPECT_FALSE(bank.ready("nothing"));
        EXPECT_EQ(bank.get("nothing"), nullptr);

        const AudioClipPtr slow = bank.get("slow");
        ASSERT_NE(slow, nullptr) << "handed out while it is still being made";
        EXPECT_FALSE(slow->ready());
        EXPECT_EQ(slow->length(), 7u);
        EXPECT_TRUE(slow->samples().empty());
        EXPECT_EQ(bank.get("slow"), slow) << "one clip, shared by every source that asks";

        release = true;
        bank.finish();
        EXPECT_TRUE(slow->ready());
        ASSERT_EQ(slow->samples().size(), 7u);
        EXPECT_EQ(slow->samples()[0], -5);
        for (int i = 0; i < 20; ++i) {
            const AudioClipPtr c = bank.get("c" + std::to_string(i));
            ASSERT_TRUE(c->ready());
            EXPECT_EQ(c->samples().size(), static_cast<std::size_t>(100 + i));
        }
    }
}

// Closing the game while clips are still being made does not wait for them:
// the running job is asked to stop, the rest are never started.
TEST(ClipBank, GoingAwayStopsTheWorkNotDone) {
    std::atomic<int> started{0};
    {
        ClipBank bank;
        std::vector<ClipOrder> orders;
        for (int i = 0; i < 5; ++i) {
            orders.push_back({"j" + std::to_string(i), 10, 22050, [&started](const std::atomic<bool>& stop) {
                                  ++started;
                                  // Only a stop ends this job: without one the test would hang.
                                  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                  return std::vector<std::int16_t>{};
                              }});
        }
        bank.make_in_background(std::move(orders), 1);
        for (int i = 0; i < 5; ++i) bank.get("j" + std::to_string(i));
        while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(started, 1);
}

// A clip that cannot be made (its job fails, or makes another length than
// it promised) stays silent, and the frame says which one, once; the others
// are made all the same.
TEST(ClipBank, AClipThatCannotBeMadeIsReportedAndStaysSilent) {
    TestWorld world;
    ClipBank& bank = world.engine().clips();
    std::vector<ClipOrder> orders;
    orders.push_back({"bad", 5, 22050, [](const std::atomic<bool>&) -> std::vector<std::int16_t> {
                          throw std::runtime_error("no memory for it");
                      }});
    orders.push_back({"short", 5, 22050, [](const std::atomic<bool>&) { return samples_of(4); }});
    orders.push_back(making("good", 5));
    bank.make_in_background(std::move(orders), 1);
    bank.finish();
    world.frames(2);
    EXPECT_FALSE(bank.ready("bad"));
    EXPECT_FALSE(bank.ready("short"));
    EXPECT_TRUE(bank.get("bad")->samples().empty());
    EXPECT_TRUE(bank.ready("good"));
    EXPECT_EQ(world.errors(),
              (std::vector<std::string>{
                  "Sound: the clip 'bad' could not be made (no memory for it); it stays silent",
                  "Sound: the clip 'short' could not be made (came out 4 samples long, not 5); it stays silent"}));
}

// Without threads the clips are made one after each frame: those asked for
// first, in the order asked, then the others in theirs. Asking itself makes
// nothing, so no frame waits on it.
TEST(ClipBank, WithoutThreadsMakesOneClipAFrameTheOnesAskedForFirst) {
    TestWorld world;
    platform::Engine& engine = world.engine();
    std::vector<std::string> made;
    std::vector<ClipOrder> orders;
    for (const char* name : {"first", "second", "third", "fourth"}) {
        orders.push_back({name, 10, 22050, [&made, name](const std::atomic<bool>&) {
                              made.emplace_back(name);
                              return samples_of(10);
                          }});
    }
    ClipBank& bank = engine.clips();
    bank.make_in_background(std::move(orders), 0);
    EXPECT_TRUE(bank.between_frames());
    const AudioClipPtr third = bank.get("third");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->length(), 10u);
    bank.get("fourth");
    bank.get("third");  // asked again: still once in line
    EXPECT_TRUE(made.empty()) << "asking makes nothing there and then";
    engine.frame(1.0f / 60);
    EXPECT_EQ(made, (std::vector<std::string>{"third"}));
    EXPECT_TRUE(third->ready());
    EXPECT_FALSE(bank.ready("first"));
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(made, (std::vector<std::string>{"third", "fourth", "first", "second"}));
    engine.frame(1.0f / 60);
    EXPECT_EQ(made.size(), 4u) << "each made once";
    EXPECT_TRUE(bank.ready("second"));
}

// A clip made only when asked for (a long tune) takes no room until a scene
// asks for it; the others are made anyway once the first frame is shown, so
// that a sound first played later is ready by then.
TEST(ClipBank, MakesATuneOnlyWhenAskedFor) {
    TestWorld world;
    std::atomic<int> started{0};
    std::vector<ClipOrder> orders;
    for (const char* name : {"jingle", "tune", "click"}) {
        orders.push_back({name, 4, 22050,
                          [&started](const std::atomic<bool>&) {
                              ++started;
                              return samples_of(4);
                          },
                          std::string_view(name) == "tune"});
    }
    ClipBank& bank = world.engine().clips();
    bank.make_in_background(std::move(orders), 1);
    bank.get("jingle");
    world.frames(3);
    while (!bank.ready("click")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(bank.ready("tune")) << "never asked for";
    bank.get("tune");
    while (!bank.ready("tune")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(started, 3);
}

// The first short clip asked for is made at once, even asked after a tune;
// the rest wait until the game has shown its first frame, so that making
// them takes nothing from the start.
TEST(ClipBank, MakesTheRestOnceTheFirstFrameIsShown) {
    TestWorld world;
    platform::Engine& engine = world.engine();
    std::atomic<int> started{0};
    std::vector<ClipOrder> orders;
    for (const char* name : {"jingle", "tune", "water"}) {
        orders.push_back({name, 4, 22050,
                          [&started](const std::atomic<bool>&) {
                              ++started;
                              return samples_of(4);
                          },
                          std::string_view(name) == "tune"});
    }
    ClipBank& bank = engine.clips();
    bank.make_in_background(std::move(orders), 2);
    for (const char* name : {"tune", "jingle", "water"}) bank.get(name);
    while (!bank.ready("jingle")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(started, 1) << "the rest wait for the first frame";
    EXPECT_FALSE(bank.ready("tune"));
    engine.frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(started, 1) << "the first frame is drawn after its end";
    engine.frame(1.0f / 60);
    bank.finish();
    EXPECT_EQ(started, 3);
    EXPECT_TRUE(bank.ready("tune"));
    EXPECT_TRUE(bank.ready("water"));
}

// A clip made later is filled once, and only with samples of its own length.
TEST(AudioClip, IsFilledOnceWithItsOwnLength) {
    AudioClip clip("later", 3);
    EXPECT_FALSE(clip.ready());
    EXPECT_EQ(clip.length(), 3u);
    EXPECT_FALSE(clip.fill(samples_of(2)));
    EXPECT_FALSE(clip.ready());
    EXPECT_TRUE(clip.fill(samples_of(3, 7)));
    EXPECT_TRUE(clip.ready());
    EXPECT_FALSE(clip.fill(samples_of(3, 9))) << "made once";
    EXPECT_EQ(clip.samples()[2], 7);
    EXPECT_TRUE(AudioClip("empty", 0).ready()) << "nothing to wait for";
}

// 16 bits as the card is handed them: clamped, and towards zero.
TEST(AudioClip, SixteenBitsAsTheCardTakesThem) {
    const struct {
        float in;
        std::int16_t out;
    } kCases[] = {{0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}, {2.0f, 32767}, {-3.0f, -32767}, {0.5f, 16383},
                  {-0.5f, -16383}};
    for (const auto& c : kCases) EXPECT_EQ(platform::to_pcm16(c.in), c.out) << c.in;
}

}  // namespace
