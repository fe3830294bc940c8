#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tapped.h"
#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

class AudioIM;
class Blue_Slide_Script;
class Dummy_Plauer_Game;
class Game_Play_IM;
class Player_Script;

namespace platform {
class Collider;
class GameObject;
class Material;
}  // namespace platform

// What the store and the session hold when the park loads.
struct ParkSetup {
    int selected_gun = 1;   // "Selected_Gun"; 0 leaves the key unwritten
    int my_mode = 0;        // "MyMode"; 0 leaves the key unwritten
    int max_levels = 1;     // StaticVariables::MaxLevels
    int mission_count = 3;  // children of the "Missions_Holder" object
    int horse_figures = 2;  // children of the "Finish" object
    int night_entries = 3;  // entries of the night set; the park has 2 materials
    bool tag_missions = true;  // tag "Missions" with "Missions_Holder"
    bool tag_figures = true;   // tag "Ghora_Players" with "Finish"
    bool physics = false;
    bool start = true;      // run the first frame, in which the components start   // a Bullet world reports the contacts, with a ground to stand on
};

// A small park with every object the play-scene components refer to, named
// after the fields, and one trigger area per tag ("<Tag>_Trigger"). It is
// loaded and (unless asked not to) run for one frame, so the controller has started.
class MiniPark {
public:
    explicit MiniPark(ParkSetup setup = {});
    ~MiniPark();
    MiniPark(const MiniPark&) = delete;
    MiniPark& operator=(const MiniPark&) = delete;

    platform::Engine& engine() { return world_->engine(); }
    platform::Scene& scene() { return world_->scene(); }
    void frames(int count, float dt = TestWorld::kFrame) { world_->frames(count, dt); }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The one object so named, inactive ones included; fails the test otherwise.
    platform::GameObject& obj(const std::string& name);
    bool active(const std::string& name) { return obj(name).active_in_hierarchy(); }
    platform::Collider& collider(const std::string& name);
    platform::Material& material(const std::string& name);

    Game_Play_IM& gm();
    AudioIM& audio();
    Player_Script& player(int n);  // on "Dummy<n>"
    Blue_Slide_Script& slide();
    Dummy_Plauer_Game& slide_dummy(const std::string& name);

    // A finger's tap on the button at PATH, as a child's would land; it fails
    // saying why when no finger reaches the button.
    ::testing::AssertionResult press(const std::string& path) { return tapped(world_->tap(path)); }
    TestWorld::Tap tap(const std::string& path) { return world_->tap(path); }
    // The button's handlers run where no finger reaches it; see TestWorld::click.
    bool click(const std::string& path) { return world_->click(path); }
    // Every object's path with its active-in-hierarchy flag and world position.
    std::string snapshot();

    // Contact of a component's object with a trigger area, as physics reports it.
    void enter(platform::Component& who, const std::string& area);
    void leave(platform::Component& who, const std::string& area);

    std::vector<std::string> plain_log() const { return world_->plain_lines(); }
    std::vector<std::string> error_log() const { return world_->errors(); }
    // Plain entries written since the last call.
    std::vector<std::string> take_new_log() { return world_->take_plain_lines(); }

private:
    // Ended before the session's values are made fresh again.
    std::unique_ptr<TestWorld> world_;
};
