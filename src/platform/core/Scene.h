#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/TweenSystem.h"

namespace platform {

class Engine;
class Material;
struct RenderSettings;

// One loaded scene: its objects in build order, their components, and the
// sequences and tweens that run in it. Everything ends with the scene.
class Scene {
public:
    Scene(Engine& engine, std::string name, int build_index);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    Engine& engine() const { return engine_; }
    bool started() const { return started_; }
    // From the first on_disable of its end on: nothing new may be added to it.
    bool ending() const { return ending_; }

    // Building. Objects made before start() get no callbacks until the scene starts.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Drawing data, kept with the scene by the render floor (one of its
    // systems, defined in platform/render/SceneRenderData.cpp). Materials
    // belong to the scene so that mode changes stay within it.
    Material& create_material(std::string name);
    const std::deque<std::unique_ptr<Material>>& materials() const;
    RenderSettings& render_settings();

    // Finding: the first object in build order that is active in the hierarchy.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    // Every object so named, inactive ones included (scenario paths, tests).
    std::vector<GameObject*> find_all_named(std::string_view name) const;
    template <class T>
    T* find_component() const {
        for (const auto& obj : objects_) {
            if (obj->destroyed() || !obj->active_in_hierarchy()) continue;
            if (T* t = obj->get_component<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_components(bool include_inactive = true) const {
        std::vector<T*> out;
        for_each_component<T>([&out](T& t) { out.push_back(&t); }, include_inactive);
        return out;
    }
    // Calls `visit` with every component of class T, in build order, without
    // making a list: what a frame walks through each time allocates nothing.
    template <class T, class Visit>
    void for_each_component(const Visit& visit, bool include_inactive = true) const {
        for (const auto& obj : objects_) {
            if (obj->destroyed() || (!include_inactive && !obj->active_in_hierarchy())) continue;
            for (const auto& c : obj->components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
            }
        }
    }
    const std::deque<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Removes the object and its descendants at once (callbacks delivered).
    void destroy(GameObject& object);

    // "Object/Component.Field" for every component reference left unset.
    std::vector<std::string> unset_references() const;

    SequenceScheduler& sequences() { return sequences_; }
    TweenSystem& tweens() { return tweens_; }
    // The scene's physics: the system whose fixed_step the frame runs.
    SceneSystem* physics() const { return physics_.get(); }
    void set_physics(std::unique_ptr<SceneSystem> system) { physics_ = std::move(system); }
    // Other systems of the floors above, one of each class; they go after
    // the scene's objects, so a component may still point into them.
    template <class T>
    T* find_system() const {
        for (const auto& system : systems_) {
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T& add_system(std::unique_ptr<T> system) {
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }

    // The frame's phases, run by the engine.
    void start();  // awake + on_enable for the active objects, in build order
    void fixed_update();
    void run_starts();
    void update();
    void late_update();
    void deliver_pause(bool paused);
    void deliver_quit();
    void end();  // on_disable / on_destroy, then sequences, tweens and objects go

    // Called by GameObject.
    void on_component_added(Component& component);
    void on_activation_changed(GameObject& object, bool active);

private:
    template <class F>
    void for_each_live(const std::vector<Component*>& list, F&& f);

    Engine& engine_;
    std::string name_;
    int build_index_;
    bool started_ = false;
    bool ended_ = false;
    bool ending_ = false;
    std::deque<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // in the order they were added
    // The same order, cut down to what each phase has to call: components
    // not started yet, and those whose class has a fixed_update, update or
    // late_update of its own.
    std::vector<Component*> unstarted_;
    std::vector<Component*> fixed_updaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> late_updaters_;
    SequenceScheduler sequences_;
    TweenSystem tweens_;
    std::unique_ptr<SceneSystem> physics_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
};

}  // namespace platform
