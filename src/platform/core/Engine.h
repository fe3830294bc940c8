#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform {

class AdService;
class AddressOpener;
class AnalyticsService;
class InputRouting;
class KeyValueStore;
class Scene;
class SceneSystem;

// The engine: owns the frame loop and every process-wide service. There is
// one per process while the game runs (tests make their own); the game's
// class-level code reaches it through current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* current_or_null();

    Log& log() { return log_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    AudioMixer& audio() { return audio_; }
    ClipBank& clips() { return clips_; }

    KeyValueStore& store() { return *store_; }
    AnalyticsService& analytics() { return *analytics_; }
    AdService& ads() { return *ads_; }
    AddressOpener& opener() { return *opener_; }
    void set_store(std::unique_ptr<KeyValueStore> store);
    void set_analytics(std::unique_ptr<AnalyticsService> analytics);
    void set_ads(std::unique_ptr<AdService> ads);
    void set_opener(std::unique_ptr<AddressOpener> opener);

    // Physics (or any per-scene fixed-step system) for every scene loaded.
    void set_physics_factory(std::function<std::unique_ptr<SceneSystem>(Scene&)> factory) {
        physics_factory_ = std::move(factory);
    }
    void prepare_scene(Scene& scene);

    // What the screen's widgets make of the keys; none by default.
    void set_input_routing(std::unique_ptr<InputRouting> routing);
    InputRouting* input_routing() { return input_routing_.get(); }

    // One frame in the engine's order; `unscaled_dt` is the real frame time.
    // It runs the fixed steps due, but at most kMaxFixedStepsPerFrame (or
    // as many as the real frame time spans, up to a second's worth): a
    // backlog beyond that is dropped, with one log line in the engine's
    // life, so that no time scale can make a frame run for ever.
    void frame(float unscaled_dt);
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // App services.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    bool has_quit() const { return has_quit_; }
    // Delivers on_application_quit and marks the app ended (the end of a
    // frame does this for a requested quit).
    void finish_quit();
    void send_pause(bool paused);
    void set_keep_awake(bool on) { keep_awake_ = on; }
    bool keep_awake() const { return keep_awake_; }
    int quality_level() const { return quality_level_; }
    // Levels outside 0..5 are clamped to the nearest one.
    void set_quality_level(int level, bool apply_expensive_changes = true);
    // Only http and https addresses are opened; others write a log line.
    bool open_url(const std::string& address);

    static constexpr int kQualityLevels = 6;

private:
    Log log_;
    Time time_;
    Input input_;
    AudioMixer audio_;
    ClipBank clips_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AddressOpener> opener_;
    std::function<std::unique_ptr<SceneSystem>(Scene&)> physics_factory_;
    std::unique_ptr<InputRouting> input_routing_;
    static int fixed_steps_allowed(float unscaled_dt);
    void drop_fixed_backlog(int steps_run);

    SceneManager scenes_;  // last: its scene ends before the services go
    bool backlog_dropped_ = false;
    bool quit_requested_ = false;
    bool has_quit_ = false;
    bool keep_awake_ = false;
    int quality_level_ = 0;
};

}  // namespace platform
