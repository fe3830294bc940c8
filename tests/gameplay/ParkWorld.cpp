/*
 * Writes static state and store values before the park loads, so code that reads them as the scene
 * comes up already finds them, then runs one frame before handing over to the test. After that,
 * tests reach objects through obj(), which throws instead of returning null, and move them with
 * put().
 */
#include "ParkWorld.h"

#include <sstream>
#include <stdexcept>

#include "platform/core/ObjectPath.h"
#include "platform/core/SceneSystem.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "state/StaticVariables.h"

ParkWorld::ParkWorld(Setup setup) {
    StaticVariables::MaxLevels = setup.max_levels;
    platform::KeyValueStore& store = engine().store();
    // Zero skips the write, so the key stays absent rather than holding 0; the item and car keys
    // below are written even when 0.
    if (setup.selected_gun != 0) store.set_int("Selected_Gun", setup.selected_gun);
    if (setup.my_mode != 0) store.set_int("MyMode", setup.my_mode);
    store.set_int("Selected_Item", setup.selected_item);
    store.set_int("Selected_Car", setup.selected_car);
    install_physics(engine());
    world().set_build_list(funpark_build_list());
    world().load(setup.scene);
    frames(1);
}

platform::GameObject& ParkWorld::obj(const std::string& path) {
    const platform::ObjectPath::Match match = platform::ObjectPath::find(&scene(), path);
    if (match.object == nullptr) throw std::runtime_error(match.error);
    return *match.object;
}

void ParkWorld::put(const std::string& path, platform::Vec3 at) {
    platform::GameObject& o = obj(path);
    o.transform().set_position(at);
    if (scene().physics() != nullptr) scene().physics()->on_teleported(o);
}
