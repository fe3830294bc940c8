#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {

class Collider;
class Engine;
class GameObject;
class Scene;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks at fixed
// moments of the frame and of the object's life; a component never runs a
// loop or thread of its own.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // A class that leaves fixed_update, update or late_update alone is not
    // called for it at all, so an idle hook costs nothing per frame.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    void start_sequence(Sequence sequence);
    void stop_all_sequences();

    // Class name, for messages about unset references.
    std::string type_name() const;
    const std::vector<RefBase*>& references() const { return references_; }

private:
    friend class GameObject;
    friend class RefBase;
    friend class Scene;

    GameObject* owner_ = nullptr;
    std::vector<RefBase*> references_;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_state_ = false;  // on_enable delivered and not yet on_disable
};

}  // namespace platform
