/*
 * Steps an engine by hand and reads its log back from memory. The constructor attaches the sink
 * and any physics factory; a test then sets its scenes, loads one and runs frames.
 */
#include "TestWorld.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

TestWorld::TestWorld(SystemFactory physics) {
    engine_.log().add_sink(log_);
    if (physics) engine_.set_physics_factory(std::move(physics));
}

TestWorld::~TestWorld() { engine_.scenes().unload(); }

void TestWorld::set_scenes(std::vector<std::pair<std::string, Builder>> scenes) {
    std::vector<platform::SceneDefinition> list;
    for (auto& [name, build] : scenes) list.push_back({{name}, std::move(build)});
    engine_.scenes().set_build_list(std::move(list));
}

platform::GameObject& TestWorld::object(const std::string& name) {
    const auto found = scene().find_all_named(name);
    // Throwing here names the missing object and the scene, where front() on an empty result would
    // be undefined.
    if (found.empty()) throw std::out_of_range("no object named " + name + " in scene " + scene().name());
    return *found.front();
}

void TestWorld::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_.frame(dt);
}

// The 1e-9 absorbs rounding in the summed clock, so a time a hair short of the target costs no
// extra frame.
void TestWorld::run_until(double seconds) {
    while (engine_.time().time() + 1e-9 < seconds) engine_.frame(kFrame);
}

std::vector<std::string> TestWorld::lines(platform::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : log_->entries()) {
        if (e.level == level) out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> TestWorld::take_plain_lines() {
    std::vector<std::string> out;
    const auto& entries = log_->entries();
    // plain_read_ indexes the whole log, so entries of other levels are passed once and not
    // scanned again.
    for (; plain_read_ < entries.size(); ++plain_read_) {
        if (entries[plain_read_].level == platform::LogLevel::Plain) out.push_back(entries[plain_read_].text);
    }
    return out;
}
