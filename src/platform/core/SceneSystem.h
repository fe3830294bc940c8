#pragma once

namespace platform {

class Component;
class GameObject;

// A per-scene simulation that steps with the fixed steps of the frame loop
// (the physics world). The scene owns it and tells it about activations.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step; delivers its trigger callbacks after the step.
    virtual void fixed_step(float dt) = 0;
    virtual void on_activation_changed(GameObject& /*object*/, bool /*active*/) {}
    virtual void on_destroyed(GameObject& /*object*/) {}
    // A component joined an object of the scene (colliders and bodies register here).
    virtual void on_component_added(Component& /*component*/) {}
    // An object was moved by hand (teleport); bodies follow the transform.
    virtual void on_teleported(GameObject& /*object*/) {}
};

}  // namespace platform
