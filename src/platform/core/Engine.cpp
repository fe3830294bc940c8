/*
 * Runs the game frame by frame and owns the systems that live as long as the engine. A frame
 * samples input and routes new key presses, starts the clock, runs the fixed steps due, then the
 * scene's update, sequences, tweens and late update. The systems get their turn after the scene,
 * even when none is loaded. A quit or a pending scene change is carried out last, once nothing in
 * the frame still uses the old scene.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/InputRouting.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : scenes_(*this) {
    // A constructor that throws gets no destructor call, so g_current stays on the first engine.
    if (g_current != nullptr) throw std::logic_error("only one Engine may exist at a time");
    g_current = this;
}

Engine::~Engine() {
    // The scene goes while the systems still stand, since its components may hold pointers into
    // them, as a playing AudioSource does to its mixer.
    scenes_.unload();
    g_current = nullptr;
    // Last kept first, as members go.
    while (!systems_.empty()) systems_.pop_back();
}

Engine& Engine::current() {
    if (g_current == nullptr) throw std::logic_error("no Engine is running");
    return *g_current;
}

Engine* Engine::current_or_null() { return g_current; }

void Engine::keep_system(std::type_index kind, std::unique_ptr<EngineSystem> system) {
    for (auto& [k, kept] : systems_) {
        if (k == kind) {
            // A replacement takes over the old system's slot, and so its turn in the frame; the
            // old one is destroyed here.
            kept = std::move(system);
            return;
        }
    }
    systems_.emplace_back(kind, std::move(system));
}

EngineSystem* Engine::find_system(std::type_index kind) const {
    for (const auto& [k, kept] : systems_) {
        if (k == kind) return kept.get();
    }
    return nullptr;
}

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
            // Reaching the limit drops steps only if another is still due; a frame that needs
            // exactly the limit loses nothing.
            if (++steps == most_steps && time_.fixed_step_due()) {
                drop_fixed_backlog(steps);
                break;
            }
        }
        scene->run_starts();
        scene->update();
        // Sequences and tweens run before late_update, so that it sees the values they set this
        // frame.
        scene->sequences().resume_due(time_.time());
        scene->tweens().advance(time_.delta_time());
        scene->late_update();
    }
    // By index: a system may be kept for the first time in another's turn.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->end_of_frame(unscaled_dt);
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
    // The small subtraction absorbs rounding: a quotient of 5.0000001 gives 5 steps, where ceil
    // alone would give 6.
    const int spanned = static_cast<int>(std::ceil(real / Time::kFixedDeltaTime - 1e-6));
    return std::max(kMaxFixedStepsPerFrame, spanned);
}

void Engine::drop_fixed_backlog(int steps_run) {
    // Only the message is limited to the first time; the backlog is dropped on every call.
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
    // A second call returns here, so a finished quit is not delivered again.
    if (has_quit_) return;
    quit_requested_ = true;
    if (Scene* scene = scenes_.current()) scene->deliver_quit();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->application_quit();
    has_quit_ = true;
}

void Engine::send_pause(bool paused) {
    if (Scene* scene = scenes_.current()) scene->deliver_pause(paused);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->application_paused(paused);
}

void Engine::set_quality_level(int level, bool /*apply_expensive_changes*/) {
    quality_level_ = std::clamp(level, 0, kQualityLevels - 1);
}

}  // namespace platform
