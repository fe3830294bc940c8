/*
 * Drives an engine from a test: sets its scenes, taps and clicks buttons, runs frames and reads
 * back the log. The constructor attaches the log sink and the widgets' input, to which tap later
 * sends its finger events. object and click throw when a path does not lead to what they need,
 * while tap reports the reason in its result.
 */
#include "TestWorld.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapTarget.h"
#include "platform/ui/UiInput.h"

TestWorld::TestWorld(SystemFactory physics) {
    engine_.log().add_sink(log_);
    if (physics) engine_.set_physics_factory(std::move(physics));
    engine_.set_input_routing(std::make_unique<platform::UiInput>(engine_));
}

TestWorld::~TestWorld() { engine_.scenes().unload(); }

void TestWorld::set_scenes(std::vector<std::pair<std::string, Builder>> scenes) {
    std::vector<platform::SceneDefinition> list;
    for (auto& [name, build] : scenes) list.push_back({{name}, std::move(build)});
    engine_.scenes().set_build_list(std::move(list));
}

platform::GameObject& TestWorld::object(const std::string& path) {
    const platform::ObjectPath::Match match = platform::ObjectPath::find(engine_.scenes().current(), path);
    if (match.object == nullptr) throw std::out_of_range(match.error);
    return *match.object;
}

bool TestWorld::click(const std::string& path) {
    auto* button = object(path).get_component<platform::Button>();
    if (button == nullptr) throw std::invalid_argument(path + " has no button");
    return button->click();
}

platform::UiInput& TestWorld::ui() {
    auto* ui = dynamic_cast<platform::UiInput*>(engine_.input_routing());
    // Also thrown when the engine has no input routing, as the cast of null gives null.
    if (ui == nullptr) throw std::logic_error("the engine's input routing is not the widgets' input");
    return *ui;
}

TestWorld::Tap TestWorld::tap(const std::string& path) {
    Tap tap;
    const platform::ObjectPath::Match match = platform::ObjectPath::find(engine_.scenes().current(), path);
    if (match.object == nullptr) {
        tap.problem = match.error;
        return tap;
    }
    if (match.object->get_component<platform::Button>() == nullptr) {
        tap.problem = match.object->path() + " has no button";
        return tap;
    }
    const platform::TapTarget target = platform::TapTarget::of(scene(), *match.object);
    if (!target.problem.empty()) {
        tap.problem = target.problem;
        return tap;
    }
    // A finger, not the mouse (the game hears that the child plays by touch),
    // numbered clear of the fingers a test puts down itself.
    const std::int64_t finger = (std::int64_t{1} << 40) + ++fingers_;
    // Down and up come at one point with no frame between them, so work left to the next frame has
    // not happened when tap returns.
    ui().pointer_down(finger, target.x, target.y);
    tap.clicked = ui().pointer_up(finger, target.x, target.y);
    if (!tap.clicked) tap.problem = "the tap at " + platform::canvas_point(target.x, target.y) + " clicked nothing";
    return tap;
}

void TestWorld::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_.frame(dt);
}

// The slack of 1e-9 absorbs rounding: a clock at 0.9999999995 counts as 1 second, with no extra
// frame. Frames have to advance the clock, or the loop does not end.
void TestWorld::run_until(double seconds) {
    while (engine_.time().time() + 1e-9 < seconds) engine_.frame(kFrame);
}

// Goes through the whole log each time and leaves plain_read_ alone.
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
    // plain_read_ is an index into the whole log, other levels included: after Plain, Error, Plain
    // it is 3, and the next call starts there. This holds as long as the log only grows.
    for (; plain_read_ < entries.size(); ++plain_read_) {
        if (entries[plain_read_].level == platform::LogLevel::Plain) out.push_back(entries[plain_read_].text);
    }
    return out;
}
