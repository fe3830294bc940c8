#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProbeScene.h"
#include "TempDir.h"
#include "app/FrameDriver.h"
#include "app/FrameHost.h"
#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenario/ScenarioParser.h"

namespace {

// A host on a clock the test sets, busy for a set time in each show(); it
// writes down what each frame was shown with.
class TestHost : public FrameHost {
public:
    double time = 0.0;
    double busy = 0.0;
    bool real = true;
    int fail_show_at = 0;  // the frame whose picture cannot be drawn
    std::optional<std::string> refuse_finish;
    std::vector<FrameTiming> shown;
    int events_taken = 0;

    void take_events() override { ++events_taken; }
    double now() override { return time; }
    bool real_time() const override { return real; }
    double display_interval() const override { return 1.0 / 120.0; }
    platform::Expected<void> show(const FrameTiming& timing) override {
        shown.push_back(timing);
        time += busy;
        if (static_cast<int>(shown.size()) == fail_show_at) return platform::Failure{"the picture was refused"};
        return {};
    }
    platform::Expected<void> finish() override {
        if (refuse_finish) return platform::Failure{*refuse_finish};
        return {};
    }
};

struct Probe {
    TempDir dir;
    std::unique_ptr<GameApp> app;

    explicit Probe(CommandLine options = {}) {
        options.headless = true;
        options.data_dir = (dir / "data").string();
        app = GameApp::start(options).value();
        app->engine().log().clear_sinks();
        app->engine().log().add_sink(std::shared_ptr<platform::LogSink>(&app->log_memory(), [](platform::LogSink*) {}));
        app->engine().scenes().set_build_list(probe_build_list());
        app->engine().scenes().load_now("Probe");
    }
    bool heard(const std::string& text) const {
        for (const auto& entry : app->log_memory().entries()) {
            if (entry.text == text) return true;
        }
        return false;
    }
};

// The host's clock between two frames' starts, as the frame's time: the
// first counts 1/fps, a stall at most 0.1 s, a clock that steps back 0.
TEST(FrameDriver, ARealClockIsClampedAndAFixedOneCountsOneOverFps) {
    struct Row {
        const char* name;
        bool real;
        std::vector<double> starts;
        std::vector<float> counted;
    };
    const Row rows[] = {
        {"real", true, {10.0, 10.016, 15.0, 15.02, 15.01}, {1.0f / 30, 0.016f, 0.1f, 0.02f, 0.0f}},
        {"fixed", false, {10.0, 10.016, 15.0, 15.02, 15.01}, {1.0f / 30, 1.0f / 30, 1.0f / 30, 1.0f / 30, 1.0f / 30}},
    };
    for (const Row& row : rows) {
        CommandLine options;
        options.fps = 30;
        Probe probe(options);
        TestHost host;
        host.real = row.real;
        FrameDriver driver(*probe.app, host, nullptr);
        double game_time = 0.0;
        for (double start : row.starts) {
            host.time = start;
            ASSERT_TRUE(driver.step()) << row.name;
        }
        ASSERT_EQ(host.shown.size(), row.counted.size()) << row.name;
        for (std::size_t i = 0; i < row.counted.size(); ++i) {
            EXPECT_NEAR(host.shown[i].frame_seconds, row.counted[i], 1e-6) << row.name << " frame " << i + 1;
            game_time += host.shown[i].frame_seconds;
        }
        EXPECT_NEAR(probe.app->engine().time().time(), game_time, 1e-5) << row.name;
        EXPECT_EQ(host.events_taken, static_cast<int>(row.starts.size()));
    }
}

// What a host learns of the frame before: its period, its busy time and the
// display's interval, so that it can draw less when frames run over.
TEST(FrameDriver, EachPictureKnowsTheFrameBefore) {
    Probe probe;
    TestHost host;
    host.busy = 0.004;
    FrameDriver driver(*probe.app, host, nullptr);
    for (double start : {1.0, 1.02, 1.05}) {
        host.time = start;
        ASSERT_TRUE(driver.step());
    }
    ASSERT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(host.shown[0].last_period, 0.0);
    EXPECT_EQ(host.shown[0].last_busy, 0.0);
    EXPECT_NEAR(host.shown[1].last_period, 0.02, 1e-9);
    EXPECT_NEAR(host.shown[1].last_busy, 0.004, 1e-9);
    EXPECT_NEAR(host.shown[2].last_period, 0.03, 1e-9);
    EXPECT_NEAR(host.shown[2].last_busy, 0.004, 1e-9);
    EXPECT_DOUBLE_EQ(host.shown[2].display_interval, 1.0 / 120.0);
    EXPECT_EQ(driver.timing().last_period, host.shown[2].last_period);
}

// A picture that cannot be shown ends the run at that frame with exit code
// 2; the game hears its quit, and no frame follows.
TEST(FrameDriver, APictureNotShownEndsTheRunWithTwo) {
    Probe probe;
    TestHost host;
    host.fail_show_at = 2;
    FrameDriver driver(*probe.app, host, nullptr);
    EXPECT_TRUE(driver.step());
    EXPECT_FALSE(driver.step());
    EXPECT_FALSE(driver.step());
    EXPECT_EQ(host.shown.size(), 2u);
    EXPECT_TRUE(driver.over());
    EXPECT_EQ(driver.exit_code(), 2);
    EXPECT_EQ(driver.failure(), "the picture was refused");
    EXPECT_TRUE(probe.app->engine().has_quit());
    EXPECT_TRUE(probe.heard("quit heard"));
}

// --frames N: N frames run and are shown; the game then quits as a closed
// window's, before another frame, and the run ends well.
TEST(FrameDriver, TheFrameLimitQuitsBeforeTheFrameAfterIt) {
    CommandLine options;
    options.frames = 3;
    Probe probe(options);
    TestHost host;
    FrameDriver driver(*probe.app, host, nullptr);
    int steps = 0;
    while (driver.step()) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(driver.frames(), 3);
    EXPECT_EQ(host.shown.size(), 3u);
    EXPECT_TRUE(probe.app->engine().has_quit());
    EXPECT_TRUE(probe.heard("quit heard"));
    EXPECT_EQ(driver.exit_code(), 0);
}

// A host that did not do all it was asked (a picture of a frame that never
// came) turns a run that went well into an exit code 2; after a failure of
// the run's own it is not asked.
TEST(FrameDriver, AHostThatDidNotFinishEndsWithTwo) {
    struct Row {
        int fail_show_at;
        int exit;
    };
    for (const Row row : {Row{0, 2}, Row{1, 2}}) {
        Probe probe;
        TestHost host;
        host.fail_show_at = row.fail_show_at;
        host.refuse_finish = "no picture of frame 9";
        FrameDriver driver(*probe.app, host, nullptr);
        driver.step();
        probe.app->engine().quit();
        while (driver.step()) {
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(driver.finish(), row.exit);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.find("no picture of frame 9") != std::string::npos, row.fail_show_at == 0) << printed;
    }
}

}  // namespace

// The loop that tests and the fuzzer play inside their own process takes
// none of its signals: the fuzzer's timer is SIGALRM, and a quit signal's
// handler of the game's would end the fuzzer on its first tick.
TEST(FrameDriver, AGameHostedInAnotherProgramLeavesItsSignalHandlersAlone) {
    Probe probe;
    struct sigaction before[3] {};
    const int signals[3] = {SIGALRM, SIGINT, SIGTERM};
    for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &before[i]);
    const auto parsed = parse_scenario_text("hosted.scn", "run 3\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(play_headless(*probe.app, &*parsed), 0);
    for (int i = 0; i < 3; ++i) {
        struct sigaction after {};
        sigaction(signals[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << "signal " << signals[i];
    }
}
