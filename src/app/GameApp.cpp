#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/ObservedServices.h"
#include "app/ScenarioRunner.h"
#include "desktop/SoundSynth.h"
#include "desktop/WindowRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/ServiceError.h"
#include "platform/services/SystemAddressOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteStore.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "state/SceneNames.h"

GameApp::GameApp(const CommandLine& options)
    : options_(options), engine_(std::make_unique<platform::Engine>()),
      log_memory_(std::make_shared<platform::MemoryLogSink>()) {
    platform::Engine& engine = *engine_;
    engine.log().add_sink(std::make_shared<platform::StderrLogSink>());
    engine.log().add_sink(log_memory_);
    if (!options.log_file.empty()) {
        try {
            engine.log().add_sink(std::make_shared<platform::FileLogSink>(options.log_file));
        } catch (const std::exception& e) {
            throw GameAppError{e.what()};
        }
    }

    std::filesystem::path data_dir;
    std::string store_error;
    try {
        data_dir = platform::default_data_dir(options.data_dir.empty() ? nullptr : options.data_dir.c_str());
        engine.set_store(platform::SqliteStore::open(data_dir, &store_error));
    } catch (const platform::DataDirError& e) {
        throw GameAppError{e.what()};
    }
    if (!store_error.empty()) engine.log().error(store_error);

    try {
        auto local = std::make_unique<platform::LocalAnalyticsService>(data_dir, options.fail_analytics);
        if (!local->startup_error().empty()) engine.log().error(local->startup_error());
        auto observed = std::make_unique<ObservedAnalytics>(std::move(local));
        analytics_ = observed.get();
        engine.set_analytics(std::move(observed));
    } catch (const platform::ServiceError& e) {
        throw GameAppError{e.what()};
    }

    auto ads = std::make_unique<platform::RecordingAdService>(
        options.rate_us_address.empty() ? platform::RecordingAdService::kDefaultRateUsAddress
                                        : options.rate_us_address,
        options.more_apps_address.empty() ? platform::RecordingAdService::kDefaultMoreAppsAddress
                                          : options.more_apps_address);
    ads->set_fail(options.fail_ads);
    ads_ = ads.get();
    engine.set_ads(std::move(ads));

    // Headless runs never start a browser; a window hands addresses to the desktop.
    std::unique_ptr<platform::AddressOpener> inner;
    if (options.headless) {
        inner = std::make_unique<platform::RecordingAddressOpener>();
    } else {
        inner = std::make_unique<platform::SystemAddressOpener>();
    }
    auto opener = std::make_unique<ObservedAddressOpener>(std::move(inner));
    opener_ = opener.get();
    engine.set_opener(std::move(opener));

    synthesize_game_clips(engine.clips());
    install_physics(engine);
    engine.scenes().set_build_list(funpark_build_list());
}

GameApp::~GameApp() = default;

bool GameApp::load_first_scene() {
    const std::string name = options_.scene.empty() ? std::string(SceneNames::Splash) : options_.scene;
    if (!engine_->scenes().index_of(name)) return false;
    engine_->scenes().load_now(name);
    return true;
}

void GameApp::run_headless(std::optional<long long> frame_limit) {
    const float dt = 1.0f / static_cast<float>(options_.fps);
    for (long long frame = 0; !engine_->has_quit(); ++frame) {
        if (frame_limit && frame >= *frame_limit) break;
        engine_->frame(dt);
    }
}

void GameApp::shut_down() {
    engine_->finish_quit();
    engine_->scenes().unload();
    if (auto* local = dynamic_cast<platform::LocalAnalyticsService*>(&analytics_->inner())) local->flush();
}

int run_game(int argc, char** argv) {
    CommandLine options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = parse_command_line(args, options)) {
        std::cerr << "funpark: " << error->message << "\n" << command_line_usage();
        return 2;
    }
    if (options.help) {
        std::cout << command_line_usage();
        return 0;
    }

    std::optional<Scenario> scenario;
    if (!options.script.empty()) {
        ScenarioParseResult parsed = parse_scenario_file(options.script);
        if (!parsed.error.empty()) {
            std::cerr << "funpark: " << parsed.error << "\n";
            return 2;
        }
        scenario = std::move(parsed.scenario);
    }

    if (!options.headless && !window_support_available()) {
        std::cerr << "funpark: this build has no window support; running headless\n";
        options.headless = true;
    }

    try {
        GameApp app(options);
        if (scenario) apply_scenario_prelude(*scenario, app);
        if (!app.load_first_scene()) {
            std::cerr << "funpark: --scene: no scene named '" << options.scene << "'\n";
            return 2;
        }
        int code = 0;
        if (options.headless) {
            if (scenario) {
                code = run_scenario(*scenario, app);
            } else {
                app.run_headless(options.frame_limit());
            }
        } else {
            code = run_in_window(app, scenario ? &*scenario : nullptr);
        }
        app.shut_down();
        return code;
    } catch (const GameAppError& e) {
        std::cerr << "funpark: " << e.message << "\n";
        return 2;
    }
}
