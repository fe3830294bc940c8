#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

namespace platform {

class AdService;
class AddressOpener;
class AnalyticsService;
class AudioMixer;
class ClipBank;
class InputRouting;
class KeyValueStore;
class Scene;
class SceneSystem;

// The engine: owns the frame loop, the log, time, input and the scenes, and
// holds what the floors above keep for the whole process. There is one per
// process while the game runs (tests make their own); the game's
// class-level code reaches it through current().
//
// Core knows the sound, the store and the outside services only by name:
// each floor keeps its own on the engine (an EngineSystem) and defines the
// accessors below for it, so core builds and runs without any of them, and
// whoever calls one links the floor that answers.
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
    // The device's date and time (what a day is), which tests may set.
    WallClock& wall_clock() { return wall_clock_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }

    // Sound (platform/audio, EngineSound.cpp): the mixer with the null
    // device and an empty clip bank, made the first time either is asked for.
    AudioMixer& audio();
    ClipBank& clips();

    // The store (platform/store, EngineStore.cpp): values kept in memory
    // until the app installs its own.
    KeyValueStore& store();
    void set_store(std::unique_ptr<KeyValueStore> store);

    // The outside services (platform/services, EngineServices.cpp):
    // in-memory recording doubles until the app installs the real ones.
    AnalyticsService& analytics();
    AdService& ads();
    AddressOpener& opener();
    void set_analytics(std::unique_ptr<AnalyticsService> analytics);
    void set_ads(std::unique_ptr<AdService> ads);
    void set_opener(std::unique_ptr<AddressOpener> opener);
    // Only openable addresses (see AddressOpener) are opened; others write a log line.
    bool open_url(const std::string& address);

    // Keeps `system` as the engine's one of its class, ending any kept
    // before; it goes with the engine, after the scene, last kept first.
    template <class T>
    T& keep(std::unique_ptr<T> system) {
        T& kept_now = *system;
        keep_system(typeid(T), std::move(system));
        return kept_now;
    }
    // The one of that class kept, or null.
    template <class T>
    T* kept() const {
        return static_cast<T*>(find_system(typeid(T)));
    }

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

    static constexpr int kQualityLevels = 6;

private:
    void keep_system(std::type_index kind, std::unique_ptr<EngineSystem> system);
    EngineSystem* find_system(std::type_index kind) const;
    static int fixed_steps_allowed(float unscaled_dt);
    void drop_fixed_backlog(int steps_run);

    Log log_;
    Time time_;
    WallClock wall_clock_{time_};
    Input input_;
    // What the floors keep, in the order first kept, and the quick way to
    // the ones the accessors above hand out (set by those floors).
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    AudioMixer* audio_ = nullptr;
    ClipBank* clips_ = nullptr;
    KeyValueStore* store_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
    AdService* ads_ = nullptr;
    AddressOpener* opener_ = nullptr;
    std::function<std::unique_ptr<SceneSystem>(Scene&)> physics_factory_;
    std::unique_ptr<InputRouting> input_routing_;

    SceneManager scenes_;  // last: its scene ends before the systems go
    bool backlog_dropped_ = false;
    bool quit_requested_ = false;
    bool has_quit_ = false;
    bool keep_awake_ = false;
    int quality_level_ = 0;
};

}  // namespace platform
