#include "ParkWorld.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "gameplay/MainScript.h"
#include "platform/core/SceneSystem.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

ParkWorld::ParkWorld(Setup setup)
    : engine_(std::make_unique<platform::Engine>()), log_(std::make_shared<platform::MemoryLogSink>()) {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    MainScript::reset_for_tests();
    StaticVariables::MaxLevels = setup.max_levels;
    engine_->log().add_sink(log_);
    platform::KeyValueStore& store = engine_->store();
    if (setup.selected_gun != 0) store.set_int("Selected_Gun", setup.selected_gun);
    if (setup.my_mode != 0) store.set_int("MyMode", setup.my_mode);
    store.set_int("Selected_Item", setup.selected_item);
    store.set_int("Selected_Car", setup.selected_car);
    install_physics(*engine_);
    engine_->scenes().set_build_list(funpark_build_list());
    engine_->scenes().load_now(setup.scene);
    frames(1);
}

ParkWorld::~ParkWorld() {
    engine_->scenes().unload();
    engine_.reset();
}

void ParkWorld::frames(int count) {
    for (int i = 0; i < count; ++i) engine_->frame(1.0f / 60.0f);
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
            do at = at->parent();
            while (at != nullptr && at->name() != *it);
            fits = at != nullptr;
        }
        if (fits) found.push_back(candidate);
    }
    if (found.size() != 1) {
        throw std::runtime_error("'" + path + "' names " + std::to_string(found.size()) + " objects in the park");
    }
    return *found.front();
}

void ParkWorld::put(const std::string& path, platform::Vec3 at) {
    platform::GameObject& o = obj(path);
    o.transform().set_position(at);
    if (scene().physics() != nullptr) scene().physics()->on_teleported(o);
}

std::vector<std::string> ParkWorld::plain_log() const {
    std::vector<std::string> out;
    for (const auto& e : log_->entries()) {
        if (e.level == platform::LogLevel::Plain) out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> ParkWorld::error_log() const {
    std::vector<std::string> out;
    for (const auto& e : log_->entries()) {
        if (e.level == platform::LogLevel::Error) out.push_back(e.text);
    }
    return out;
}

bool ParkWorld::logged(const std::string& text) const {
    const auto lines = plain_log();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
