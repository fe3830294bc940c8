#pragma once

#include <string>

#include "GameWorld.h"

// The game's real park, loaded under one of its two names in an engine with
// physics and the game's build list.
class ParkWorld : public GameWorld {
public:
    struct Setup {
        std::string scene = "Game_Play_IM";
        int selected_gun = 1;   // 0 leaves "Selected_Gun" unwritten
        int my_mode = 0;        // 0 leaves "MyMode" unwritten
        int selected_item = 0;  // "Selected_Item"
        int selected_car = 0;   // "Selected_Car"
        int max_levels = 0;     // StaticVariables::MaxLevels
    };

    explicit ParkWorld(Setup setup);
    ParkWorld() : ParkWorld(Setup{}) {}

    // The one object at PATH ("Name" or "Parent/Child"), inactive ones included;
    // throws when none or several match, so a test names what it means.
    platform::GameObject& obj(const std::string& path);
    bool active(const std::string& path) { return obj(path).active_in_hierarchy(); }

    // Walks by the joystick axes until `done` holds or `limit` seconds pass;
    // true when it held. The stick is let go afterwards.
    template <class Done>
    bool walk(float h, float v, double limit, Done done) {
        engine().input().set_axis("Horizontal", h);
        engine().input().set_axis("Vertical", v);
        bool reached = false;
        for (int i = 0; i < static_cast<int>(limit * 60.0) && !reached; ++i) {
            frames(1);
            reached = done();
        }
        engine().input().set_axis("Horizontal", 0.0f);
        engine().input().set_axis("Vertical", 0.0f);
        return reached;
    }
    // Puts the object at a world position, as a teleport would.
    void put(const std::string& path, platform::Vec3 at);
};
