/*
 * Runs the life of one scene: it owns the objects, gives components their callbacks in order and
 * tears everything down at the end. on_component_added() sorts raw pointers into lists, which the
 * frame's phases walk through for_each_live(). The flags awoken_, enabled_state_ and started_ are
 * set before the matching callback runs, so a nested call does not deliver it twice. Destroyed
 * objects stay in objects_, only marked, until end(), which keeps the listed pointers valid.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() { end(); }

GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    if (parent != nullptr) obj.set_parent(parent);
    return obj;
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& obj : objects_) {
        if (!obj->destroyed() && obj->active_in_hierarchy() && obj->name() == name) return obj.get();
    }
    return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    for (const auto& obj : objects_) {
        if (!obj->destroyed() && obj->active_in_hierarchy() && obj->tag() == tag) return obj.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_named(std::string_view name) const {
    std::vector<GameObject*> out;
    for (const auto& obj : objects_) {
        if (!obj->destroyed() && obj->name() == name) out.push_back(obj.get());
    }
    return out;
}

// A RefList named Doors that needs 3 entries and holds 2, the second one null, gives two lines for
// its component: one ending in "Doors (has 2 of 3)" and one in "Doors[1]". Inactive objects are
// checked too.
std::vector<std::string> Scene::unset_references() const {
    std::vector<std::string> out;
    for (const auto& obj : objects_) {
        for (const auto& c : obj->components()) {
            for (const RefBase* ref : c->references()) {
                for (const std::string& field : ref->missing()) {
                    out.push_back(obj->path() + "/" + c->type_name() + "." + field);
                }
            }
        }
    }
    return out;
}

void Scene::on_component_added(Component& component) {
    components_.push_back(&component);
    unstarted_.push_back(&component);
    if (joins(component.phases_, Phases::FixedUpdate)) fixed_updaters_.push_back(&component);
    if (joins(component.phases_, Phases::Update)) updaters_.push_back(&component);
    if (joins(component.phases_, Phases::LateUpdate)) late_updaters_.push_back(&component);
    if (!ended_) {
        if (physics_) physics_->on_component_added(component);
        for (const auto& system : systems_) system->on_component_added(component);
    }
    // Otherwise awake() waits: start() delivers it to an object active by then,
    // on_activation_changed() to one switched on later.
    if (!started_ || ended_ || !component.game_object().active_in_hierarchy()) return;
    component.awoken_ = true;
    component.awake();
    // awake() may have switched its own object off, or off and on again, so both conditions are
    // read afresh.
    if (component.game_object().active_in_hierarchy() && !component.enabled_state_) {
        component.enabled_state_ = true;
        component.on_enable();
    }
}

void Scene::on_activation_changed(GameObject& object, bool active) {
    if (ended_) return;
    if (physics_) physics_->on_activation_changed(object, active);
    for (const auto& system : systems_) system->on_activation_changed(object, active);
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (active) {
            if (!object.active_in_hierarchy()) break;  // a callback turned it off again
            // awake() comes once in a life, on_enable() with each activation: on, off and on again
            // gives one awake() and two on_enable() calls.
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (!c.enabled_state_ && object.active_in_hierarchy()) {
                c.enabled_state_ = true;
                c.on_enable();
            }
        } else if (c.enabled_state_) {
            c.enabled_state_ = false;
            c.on_disable();
        }
    }
}

void Scene::start() {
    // Set first, so that a component added by one of the callbacks below is woken on the spot by
    // on_component_added() if its object is active.
    started_ = true;
    // Objects in build order; a component added during a callback is handled
    // when it is added, and the flags keep anyone from being called twice.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& obj = *objects_[i];
        for (std::size_t j = 0; j < obj.components().size(); ++j) {
            if (obj.destroyed() || !obj.active_in_hierarchy()) break;
            Component& c = *obj.components()[j];
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (!c.enabled_state_ && obj.active_in_hierarchy() && !obj.destroyed()) {
                c.enabled_state_ = true;
                c.on_enable();
            }
        }
    }
}

template <class F>
void Scene::for_each_live(const std::vector<Component*>& list, F&& f) {
    // By index over the components present now; those added meanwhile wait.
    const std::size_t count = list.size();
    // A callback that adds a component may make the vector reallocate, which an index survives and
    // an iterator would not. With 5 entries now and 2 added on the way, indices 0 to 4 are
    // visited.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (ended_) return;
        const GameObject& obj = c->game_object();
        if (obj.destroyed() || !obj.active_in_hierarchy() || !c->enabled_state_) continue;
        f(*c);
    }
}

void Scene::fixed_update() {
    for_each_live(fixed_updaters_, [](Component& c) {
        // A component still waiting for run_starts() is skipped, so its first fixed_update() comes
        // after start().
        if (c.started_) c.fixed_update();
    });
}

void Scene::run_starts() {
    if (unstarted_.empty()) return;
    bool started_any = false;
    for_each_live(unstarted_, [&](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            started_any = true;
            c.start();
        }
    });
    // Those on inactive objects stay on the list until they first run.
    if (started_any && !ended_) {
        // Erasing waits until the walk is over, as it shifts the indices. When only inactive
        // components are waiting, nothing starts and the scan is spared.
        std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->game_object().destroyed(); });
    }
}

void Scene::update() {
    for_each_live(updaters_, [](Component& c) {
        if (c.started_) c.update();
    });
}

void Scene::late_update() {
    for_each_live(late_updaters_, [](Component& c) {
        if (c.started_) c.late_update();
    });
}

// Goes through components_ without asking for started_, so an enabled component whose start() is
// still to come hears of the pause too.
void Scene::deliver_pause(bool paused) {
    for_each_live(components_, [paused](Component& c) { c.on_application_pause(paused); });
}

void Scene::deliver_quit() {
    for_each_live(components_, [](Component& c) { c.on_application_quit(); });
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    object.collect_subtree(subtree);
    for (GameObject* obj : subtree) {
        for (const auto& c : obj->components()) {
            if (c->enabled_state_) {
                c->enabled_state_ = false;
                c->on_disable();
            }
        }
        for (const auto& c : obj->components()) {
            if (c->awoken_) c->on_destroy();  // a component that never woke has nothing to undo
            // Comes after on_destroy(), so that a sequence started there ends as well. One whose
            // body is running now, such as a sequence destroying its own owner, is only marked and
            // ends at its next wait.
            sequences_.stop_all_of(*c);
        }
        tweens_.cancel_all_of(*obj);
        if (physics_) physics_->on_destroyed(*obj);
        for (const auto& system : systems_) system->on_destroyed(*obj);
        obj->destroyed_ = true;
        obj->active_in_hierarchy_ = false;
    }
    // Kept in memory until the scene ends so that pointers held by loops stay valid.
    if (object.parent_ != nullptr) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
}

void Scene::end() {
    if (ended_) return;
    ending_ = true;
    if (started_) {
        // Two passes: the whole scene is disabled before the first on_destroy(). Both hold
        // iterators into components_, so a callback must not add components here.
        for (Component* c : components_) {
            if (c->game_object().destroyed()) continue;
            if (c->enabled_state_) {
                c->enabled_state_ = false;
                c->on_disable();
            }
        }
        for (Component* c : components_) {
            if (c->awoken_ && !c->game_object().destroyed()) c->on_destroy();
        }
    }
    ended_ = true;
    // Sequences and tweens go first because they refer to objects and components; systems_ goes
    // last because components may point into it.
    sequences_.clear();
    tweens_.clear();
    physics_.reset();
    components_.clear();
    unstarted_.clear();
    fixed_updaters_.clear();
    updaters_.clear();
    late_updaters_.clear();
    objects_.clear();
    systems_.clear();
}

}  // namespace platform
