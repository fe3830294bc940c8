#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Phases.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {

class Collider;
class Engine;
class GameObject;
class Input;
class Log;
class Scene;
class Time;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks at fixed
// moments of the frame and of the object's life; a component never runs a
// loop or thread of its own.
class Component {
public:
    using Phases = platform::Phases;
    // What a class that leaves fixed_update, update and late_update alone
    // declares; see Phases.h for the line the others write.
    static constexpr Phases kPhases = Phases::None;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // A class is called in fixed_update, update and late_update only when it
    // declares that phase (kPhases), so an idle hook costs nothing per frame.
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

    // A number of this component that others may move by name (a tween's
    // fade moves "opacity"); false when it has none of that name.
    virtual bool float_property(std::string_view /*name*/, float& /*value*/) const { return false; }
    virtual bool set_float_property(std::string_view /*name*/, float /*value*/) { return false; }
    // A tween sets out to move that number from `from` to `to` (a panel that
    // starts to fade out knows from this frame on that it is going).
    virtual void float_property_heading(std::string_view /*name*/, float /*from*/, float /*to*/) {}

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    // The parts of the engine most components need, without the rest of it.
    Time& time() const;
    Input& input() const;
    Log& log() const;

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
    Phases phases_ = Phases::None;  // set by GameObject::add_component from the class's kPhases
    std::vector<RefBase*> references_;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_state_ = false;  // on_enable delivered and not yet on_disable
};

}  // namespace platform
