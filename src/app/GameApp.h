#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Expected.h"
#include "platform/services/AddressOpener.h"

namespace platform {
class Engine;
class FileLogSink;
class LocalAnalyticsService;
class MemoryLogSink;
class InputListener;
class LocalAdService;
class UiInput;
}  // namespace platform
class KeptStore;
class ObservedAds;
class ObservedAnalytics;
class ObservedAddressOpener;
class ScenarioRecorder;
struct ScenarioGame;
namespace platform {
class GrownUpGate;
}

// The game wired up as a command line asks: the engine with its store,
// services, clips and scenes. Shared by main(), the page, the frame driver
// and tests.
class GameApp {
public:
    // Fails (exit code 2) for an unusable data dir, log file or --record
    // file. A run with a window opens addresses through `window_opener`, or
    // the desktop's browser when none is given; a headless run opens none.
    static platform::Expected<std::unique_ptr<GameApp>> start(
        const CommandLine& options, std::unique_ptr<platform::AddressOpener> window_opener = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    platform::Engine& engine() { return *engine_; }
    const CommandLine& options() const { return options_; }
    platform::MemoryLogSink& log_memory() { return *log_memory_; }
    ObservedAnalytics& analytics() { return *analytics_; }
    // The local ad service (what it shows), and every request made of it.
    platform::LocalAdService& ads() { return *ads_; }
    ObservedAds& observed_ads() { return *observed_ads_; }
    ObservedAddressOpener& opener() { return *opener_; }
    platform::GrownUpGate& gate() { return *gate_; }
    // Taps, drags and the back key on the running scene's widgets.
    platform::UiInput& ui_input() { return *ui_input_; }
    // What hears the player's input in a window: the --record writer, or null.
    platform::InputListener* input_listener();
    // Ends the --record file, or says why it could not be written.
    platform::Expected<void> finish_recording();
    // The game as a scenario plays and watches it.
    ScenarioGame scenario_game();

    // Loads the first scene (--scene or the splash). False for an unknown name.
    bool load_first_scene();
    // A normal end: quit notifications, then every value kept in memory is
    // tried again and everything queued is written; what is lost is logged.
    void shut_down();
    // A scenario's `kill` ended the run: the process ends as a killed one
    // would, with no quit notification and nothing more written.
    void mark_killed() { killed_ = true; }
    bool killed() const { return killed_; }

    // Logs what the outside services lost meanwhile (analytics events a
    // write failed for). Cheap; called after every event and frame, and
    // with `final` set at the end.
    void report_service_trouble(bool final = false);
    // Fine while the run's output can be written; else the message for an
    // exit code 2 (the --log file refused an entry).
    platform::Expected<void> output_status() const;

private:
    // What stopped the start, with the message the player reads.
    struct Refused {
        std::string message;
    };
    // Throws Refused, which start() turns into its failure.
    GameApp(const CommandLine& options, std::unique_ptr<platform::AddressOpener> window_opener);

    CommandLine options_;
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<platform::MemoryLogSink> log_memory_;
    std::shared_ptr<platform::FileLogSink> log_file_;
    KeptStore* kept_store_ = nullptr;
    platform::LocalAnalyticsService* local_analytics_ = nullptr;
    ObservedAnalytics* analytics_ = nullptr;
    platform::LocalAdService* ads_ = nullptr;
    ObservedAds* observed_ads_ = nullptr;
    ObservedAddressOpener* opener_ = nullptr;
    platform::GrownUpGate* gate_ = nullptr;
    platform::UiInput* ui_input_ = nullptr;
    std::unique_ptr<ScenarioRecorder> recorder_;
    bool killed_ = false;
};
