/*
 * Gives the engine a factory that makes a separate PhysicsWorld for each scene it is called with.
 */
#include "scenes/PhysicsSetup.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

void install_physics(platform::Engine& engine) {
    engine.set_physics_factory([](platform::Scene& scene) -> std::unique_ptr<platform::SceneSystem> {
        return std::make_unique<platform::PhysicsWorld>(scene);
    });
}
