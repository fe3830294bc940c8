/*
 * Starts the park for a test and gives access to its objects by path. The constructor writes the
 * stored choices and installs physics and the build list before it loads the scene, then runs one
 * frame.
 */
#include "ParkWorld.h"

#include <sstream>
#include <stdexcept>

#include "platform/core/SceneSystem.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "state/StaticVariables.h"

ParkWorld::ParkWorld(Setup setup) {
    StaticVariables::MaxLevels = setup.max_levels;
    platform::KeyValueStore& store = engine().store();
    // Zero leaves the key unwritten here, whereas the item and car below are stored even when
    // zero.
    if (setup.selected_gun != 0) store.set_int("Selected_Gun", setup.selected_gun);
    if (setup.my_mode != 0) store.set_int("MyMode", setup.my_mode);
    store.set_int("Selected_Item", setup.selected_item);
    store.set_int("Selected_Car", setup.selected_car);
    install_physics(engine());
    engine().scenes().set_build_list(funpark_build_list());
    engine().scenes().load_now(setup.scene);
    frames(1);
}

platform::GameObject& ParkWorld::obj(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');) names.push_back(part);
    std::vector<platform::GameObject*> found;
    for (platform::GameObject* candidate : scene().find_all_named(names.back())) {
        const platform::GameObject* at = candidate;
        bool fits = true;
        for (auto it = names.rbegin() + 1; it != names.rend() && fits; ++it) {
            // Climbs at least one parent and skips those with other names, so "A/C" also matches a
            // C under A/B.
            do at = at->parent();
            while (at != nullptr && at->name() != *it);
            fits = at != nullptr;
        }
        if (fits) found.push_back(candidate);
    }
    // No match and several matches both throw, so a test cannot act on the wrong one of two
    // namesakes.
    if (found.size() != 1) {
        throw std::runtime_error("'" + path + "' names " + std::to_string(found.size()) + " objects in the park");
    }
    return *found.front();
}

void ParkWorld::put(const std::string& path, platform::Vec3 at) {
    platform::GameObject& o = obj(path);
    o.transform().set_position(at);
    // Physics hears of the move after the new position is set; a scene may have none.
    if (scene().physics() != nullptr) scene().physics()->on_teleported(o);
}
