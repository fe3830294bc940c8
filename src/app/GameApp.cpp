/*
 * Builds the engine in one constructor, plugs in its store, analytics, ads, address opener and
 * input routing, and later winds them down in a fixed order. Each of these is handed to the engine
 * as a unique_ptr while a raw pointer to it, or to a layer inside it, stays in a member, so these
 * members are good only while the engine keeps what it was given. A step that cannot be done
 * throws Refused, which start() turns into a failure. After that the first scene is loaded, the
 * game runs, and shut_down() ends it.
 */
#include "app/GameApp.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/GameIdentity.h"
#include "app/KeptStore.h"
#include "audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/house_ads/LocalAdService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/ServiceError.h"
#include "platform/services/SystemAddressOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiInput.h"
#include "scenario/ObservedServices.h"
#include "scenario/ScenarioGame.h"
#include "scenario/ScenarioRecorder.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "services/ZelvoAds.h"
#include "state/SceneNames.h"
#include "state/StoredKeys.h"

platform::Expected<std::unique_ptr<GameApp>> GameApp::start(const CommandLine& options,
                                                          std::unique_ptr<platform::AddressOpener> window_opener) {
    try {
        // The constructor is private, so make_unique cannot reach it. When it throws, the members
        // built so far are destroyed and the caller gets only the message.
        return std::unique_ptr<GameApp>(new GameApp(options, std::move(window_opener)));
    } catch (const Refused& refused) {
        return platform::Failure{refused.message};
    }
}

GameApp::GameApp(const CommandLine& options, std::unique_ptr<platform::AddressOpener> window_opener)
    : options_(options), engine_(std::make_unique<platform::Engine>()),
      log_memory_(std::make_shared<platform::MemoryLogSink>()) {
    platform::Engine& engine = *engine_;
    // Set before the store, services and scenes are put in, so that whatever reads this clock
    // during the start already sees the time asked for.
    if (options.clock) engine.wall_clock().set(*options.clock);
    engine.log().add_sink(std::make_shared<platform::StderrLogSink>());
    engine.log().add_sink(log_memory_);
    if (!options.log_file.empty()) {
        try {
            // Kept in a member as well as in the log, because output_status() asks this sink
            // whether it has failed. Without a log file the member stays null.
            log_file_ = std::make_shared<platform::FileLogSink>(options.log_file);
        } catch (const std::exception& e) {
            throw Refused{e.what()};
        }
        engine.log().add_sink(log_file_);
    }

    std::filesystem::path data_dir;
    std::string store_error;
    try {
        data_dir = platform::default_data_dir(options.data_dir.empty() ? nullptr : options.data_dir.c_str(),
                                              game_identity::kDataDirName);
        // Two kinds of trouble: a DataDirError refuses the start, while a message left in
        // store_error is only logged below and the run goes on with the store that open()
        // returned.
        auto kept = std::make_unique<KeptStore>(platform::SqliteStore::open(data_dir, &store_error));
        kept_store_ = kept.get();
        engine.set_store(std::move(kept));
    } catch (const platform::DataDirError& e) {
        throw Refused{e.what()};
    }
    if (!store_error.empty()) engine.log().error(store_error);

    try {
        auto local = std::make_unique<platform::LocalAnalyticsService>(data_dir, options.fail_analytics);
        if (!local->startup_error().empty()) engine.log().error(local->startup_error());
        local_analytics_ = local.get();
        // Events are timed by the game's wall clock, which --clock and scenarios set.
        local->set_clock([&engine] {
            // Read anew at each call, so a clock set after the start counts from then on, and the
            // system's time is used while none is set. The captured reference names the engine
            // object itself and so outlives this constructor.
            const platform::WallClock& clock = engine.wall_clock();
            return clock.is_set() ? std::chrono::system_clock::time_point(std::chrono::seconds(clock.now()))
                                  : std::chrono::system_clock::now();
        });
        auto observed = std::make_unique<ObservedAnalytics>(std::move(local));
        // The callback reads local_analytics_, which is already set above. It holds this, which
        // stays valid because a GameApp is neither copied nor moved.
        observed->set_after_record([this] { report_service_trouble(); });
        analytics_ = observed.get();
        engine.set_analytics(std::move(observed));
    } catch (const platform::ServiceError& e) {
        throw Refused{e.what()};
    }

    platform::LocalAdService::Settings ad_settings = game_identity::house_ad_settings(
        options.rate_us_address, options.more_apps_address, options.fail_ads,
        [](const char* name) { return std::getenv(name); });
    // The gap between full-screen ads outlasts a restart, like the wheel's wait.
    ad_settings.interstitial_wait_key = StoredKeys::Interstitial_Wait;
    auto ads = std::make_unique<platform::LocalAdService>(std::move(ad_settings));
    ads_ = ads.get();
    auto observed_ads = std::make_unique<ObservedAds>(std::move(ads));
    observed_ads_ = observed_ads.get();
    engine.set_ads(std::move(observed_ads));
    // Takes the inner service, not its observer; by now the engine owns both, one wrapped in the
    // other.
    engine.keep(std::make_unique<platform::AdGapClock>(*ads_));

    // Headless runs never start a browser; a window hands addresses to the desktop.
    std::unique_ptr<platform::AddressOpener> inner;
    // Headless is asked first, so a window_opener handed to a headless run is left unused.
    if (options.headless) {
        inner = std::make_unique<platform::RecordingAddressOpener>();
    } else if (window_opener) {
        inner = std::move(window_opener);
    } else {
        inner = std::make_unique<platform::SystemAddressOpener>();
    }
    auto opener = std::make_unique<ObservedAddressOpener>(std::move(inner));
    opener_ = opener.get();
    // A grown-up answers before any address leaves the game; what passes is
    // what the observer sees. Headless runs ask the same questions each time.
    auto gate = std::make_unique<platform::GrownUpGate>(
        std::move(opener), options.headless ? 1u : static_cast<std::uint32_t>(std::random_device{}()));
    gate_ = gate.get();
    // No banner over the question, as over the game's own dialogues.
    gate->set_front_listener([](bool in_front) {
        // Looked up at each change and skipped when null, since the question can come up while
        // there is no ZelvoAds.
        if (ZelvoAds* ads = ZelvoAds::Instance()) ads->CardInFront(in_front);
    });
    engine.set_opener(std::move(gate));

    auto ui = std::make_unique<platform::UiInput>(engine);
    ui_input_ = ui.get();
    engine.set_input_routing(std::move(ui));

    start_game_clips(engine.clips());
    install_physics(engine);
    engine.scenes().set_build_list(funpark_build_list());
    keep_the_break(engine);

    if (!options.record.empty()) {
        // What the replay needs on its command line to start where this run did.
        std::string args;
        // Each later option puts a blank before itself only when something is there already: 30
        // fps with failing ads gives "--fps 30 --fail-service ads", and 60 fps with failing ads
        // gives "--fail-service ads".
        if (options.fps != 60) args += "--fps " + std::to_string(options.fps);
        if (!options.scene.empty()) args += (args.empty() ? "" : " ") + std::string("--scene ") + options.scene;
        if (options.fail_ads) args += (args.empty() ? "" : " ") + std::string("--fail-service ads");
        if (options.fail_analytics) args += (args.empty() ? "" : " ") + std::string("--fail-service analytics");
        if (options.clock) {
            args += (args.empty() ? "" : " ") + std::string("--clock ") + platform::WallClock::format_local(*options.clock);
        }
        // Opened last, when the engine it is given has its services, clips and build list in
        // place.
        platform::Expected<std::unique_ptr<ScenarioRecorder>> recorder =
            ScenarioRecorder::open(options.record, engine, args);
        if (!recorder) throw Refused{recorder.error()};
        recorder_ = std::move(*recorder);
    }
}

platform::InputListener* GameApp::input_listener() { return recorder_.get(); }

ScenarioGame GameApp::scenario_game() {
    // The callback writes to this app, so the result must not be used after the app is gone.
    return {*engine_, *ui_input_, *log_memory_, *analytics_, *observed_ads_, *opener_, options_.fps,
            [this] { killed_ = true; }};
}

platform::Expected<void> GameApp::finish_recording() {
    if (!recorder_) return {};
    return recorder_->finish();
}

GameApp::~GameApp() = default;  // the recorder, when there is one, goes before the engine it reads

bool GameApp::load_first_scene() {
    const std::string name = options_.scene.empty() ? std::string(SceneNames::Splash) : options_.scene;
    // Checked before loading, so an unknown name leaves the scenes untouched.
    if (!engine_->scenes().index_of(name)) return false;
    engine_->scenes().load_now(name);
    return true;
}

void GameApp::shut_down() {
    // The order matters: quit notifications go out while the scene is still loaded, and the scene
    // is unloaded before the store finishes, so that values either step leaves in the store still
    // get their last try. The analytics flush comes before the final report, which can then name
    // what the flush itself lost.
    engine_->finish_quit();
    engine_->scenes().unload();
    kept_store_->finish();
    local_analytics_->flush();
    report_service_trouble(true);
}

void GameApp::report_service_trouble(bool final) {
    // An empty report means nothing to tell, which keeps the log quiet although this runs after
    // every recorded event.
    if (const std::string lost = local_analytics_->take_loss_report(final); !lost.empty()) {
        engine_->log().error(lost);
    }
}

platform::Expected<void> GameApp::output_status() const {
    if (!log_file_ || log_file_->failure().empty()) return {};
    return platform::Failure{log_file_->failure()};
}
