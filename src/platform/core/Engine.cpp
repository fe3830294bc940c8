#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/InputRouting.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine()
    : store_(std::make_unique<MemoryStore>()),
      analytics_(std::make_unique<RecordingAnalytics>()),
      ads_(std::make_unique<RecordingAdService>()),
      opener_(std::make_unique<RecordingAddressOpener>()),
      scenes_(*this) {
    if (g_current != nullptr) throw std::logic_error("only one Engine may exist at a time");
    g_current = this;
}

Engine::~Engine() {
    scenes_.unload();
    g_current = nullptr;
}

Engine& Engine::current() {
    if (g_current == nullptr) throw std::logic_error("no Engine is running");
    return *g_current;
}

Engine* Engine::current_or_null() { return g_current; }

void Engine::set_store(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
void Engine::set_analytics(std::unique_ptr<AnalyticsService> analytics) { analytics_ = std::move(analytics); }
void Engine::set_ads(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
void Engine::set_opener(std::unique_ptr<AddressOpener> opener) { opener_ = std::move(opener); }

void Engine::set_input_routing(std::unique_ptr<InputRouting> routing) { input_routing_ = std::move(routing); }

void Engine::prepare_scene(Scene& scene) {
    if (physics_factory_) scene.set_physics(physics_factory_(scene));
}

void Engine::frame(float unscaled_dt) {
    if (has_quit_) return;
    input_.sample();
    Scene* scene = scenes_.current();
    if (input_routing_ != nullptr && scene != nullptr) {
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            if (input_.get_key_down(static_cast<Key>(k))) input_routing_->key_went_down(*scene, static_cast<Key>(k));
        }
    }
    time_.begin_frame(unscaled_dt);
    if (scene != nullptr) {
        const int most_steps = fixed_steps_allowed(unscaled_dt);
        for (int steps = 0; time_.take_fixed_step();) {
            time_.set_in_fixed_step(true);
            scene->fixed_update();
            if (scene->physics() != nullptr) scene->physics()->fixed_step(Time::kFixedDeltaTime);
            time_.set_in_fixed_step(false);
            if (++steps == most_steps && time_.fixed_step_due()) {
                drop_fixed_backlog(steps);
                break;
            }
        }
        scene->run_starts();
        scene->update();
        scene->sequences().resume_due(time_.time());
        scene->tweens().advance(time_.delta_time());
        scene->late_update();
    }
    audio_.update(unscaled_dt);
    clips_.work_between_frames();
    if (quit_requested_) {
        finish_quit();
    } else {
        scenes_.apply_pending();
    }
}

int Engine::fixed_steps_allowed(float unscaled_dt) {
    // A slow real frame still gets the steps it spans, up to a second's worth
    // (a headless run at 1 fps); a huge time scale gets no more than that.
    const double real = unscaled_dt > 0.0f ? std::min(static_cast<double>(unscaled_dt), 1.0) : 0.0;
    const int spanned = static_cast<int>(std::ceil(real / Time::kFixedDeltaTime - 1e-6));
    return std::max(kMaxFixedStepsPerFrame, spanned);
}

void Engine::drop_fixed_backlog(int steps_run) {
    if (!backlog_dropped_) {
        backlog_dropped_ = true;
        char scale[32];
        std::snprintf(scale, sizeof scale, "%g", static_cast<double>(time_.time_scale()));
        log_.plain(std::string("Engine: more fixed steps were due in one frame than it may run (time scale ") +
                   scale + "); ran " + std::to_string(steps_run) +
                   " and dropped the rest, as it will whenever this happens again");
    }
    time_.drop_fixed_backlog();
}

void Engine::finish_quit() {
    if (has_quit_) return;
    quit_requested_ = true;
    if (Scene* scene = scenes_.current()) scene->deliver_quit();
    has_quit_ = true;
}

void Engine::send_pause(bool paused) {
    if (Scene* scene = scenes_.current()) scene->deliver_pause(paused);
}

void Engine::set_quality_level(int level, bool /*apply_expensive_changes*/) {
    quality_level_ = std::clamp(level, 0, kQualityLevels - 1);
}

bool Engine::open_url(const std::string& address) {
    if (!opener_->open(address)) {
        log_.plain("Not opening address '" + address + "': only http and https addresses are opened");
        return false;
    }
    return true;
}

}  // namespace platform
