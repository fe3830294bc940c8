#pragma once

namespace platform {

class Component;
class GameObject;

// What a floor above core keeps with one scene: the physics world, which
// steps with the fixed steps of the frame loop, or the render floor's
// drawing data. The scene owns it, tells it about activations, removals and
// new components, and ends it with itself.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step of the scene's physics (Scene::set_physics); delivers
    // its trigger callbacks after the step.
    virtual void fixed_step(float /*dt*/) {}
    virtual void on_activation_changed(GameObject& /*object*/, bool /*active*/) {}
    virtual void on_destroyed(GameObject& /*object*/) {}
    // A component joined an object of the scene (colliders and bodies register here).
    virtual void on_component_added(Component& /*component*/) {}
    // An object was moved by hand (teleport); bodies follow the transform.
    virtual void on_teleported(GameObject& /*object*/) {}
};

}  // namespace platform
