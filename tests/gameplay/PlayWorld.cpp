#include "PlayWorld.h"

#include "scenes/PhysicsSetup.h"

PlayWorld::PlayWorld(Builder build, std::vector<std::string> other_scenes, bool physics) {
    if (physics) install_physics(engine());
    std::vector<platform::SceneDefinition> list{{{"Test"}, std::move(build)}};
    for (auto& name : other_scenes) list.push_back({{std::move(name)}, [](platform::Scene&) {}});
    engine().scenes().set_build_list(std::move(list));
    engine().scenes().load_now("Test");
}
