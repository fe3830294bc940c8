/*
 * Installs physics first when asked, registers "Test" and the empty extra scenes, then loads
 * "Test", which runs the builder.
 */
#include "PlayWorld.h"

#include "scenes/PhysicsSetup.h"

PlayWorld::PlayWorld(Builder build, std::vector<std::string> other_scenes, bool physics) {
    if (physics) install_physics(engine());
    std::vector<std::pair<std::string, Builder>> list{{"Test", std::move(build)}};
    for (auto& name : other_scenes) list.emplace_back(std::move(name), [](platform::Scene&) {});
    world().set_scenes(std::move(list));
    world().load("Test");
}
