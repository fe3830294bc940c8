#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

class Mission;
class Mission_Board;

namespace platform {
class Camera;
class GameObject;
class Material;
}  // namespace platform

// The beacon over the level road's next goal: a tall column of light with an
// arrow bobbing above the place of the first mission not done yet, seen from
// anywhere in the park. A tap on a line of the checklist sends it to that
// mission instead, until that one is done. When the mission it stands over is
// done it moves on to the next; once the level is won, failed or out of time
// it goes for good.
class Mission_Beacon : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    platform::Ref<Mission_Board> Board{this, "Board"};
    // Where the child is: the first of these that is active (the eight
    // children), else the camera in use.
    platform::RefList<platform::GameObject> Players{this, "Players", 1};
    platform::RefList<platform::Camera> Views{this, "Views", 1};
    // The column and its ground ring stand at the place, the arrow above it.
    platform::Ref<platform::GameObject> Light{this, "Light"};
    platform::Ref<platform::GameObject> Arrow{this, "Arrow"};
    // The arrow takes the colour of the mission's picture.
    platform::Ref<platform::Material> Arrow_Paint{this, "Arrow_Paint"};
    // One per checklist row, shown on the row the beacon stands for.
    platform::RefList<platform::GameObject> Aim_Marks{this, "Aim_Marks"};

    float Arrow_Above = 3.0f;   // metres from the place to the arrow's tip
    float Bob_Height = 0.6f;    // metres up and down
    float Bob_Seconds = 1.6f;   // one bob, on game time

    // The checklist's tap on a row: the beacon goes there while that mission
    // is still to do; a done one, or a tap after the end, changes nothing.
    void Show_Mission(std::int32_t row);

    // The row it stands for, -1 while hidden.
    std::int32_t target_row() const { return target_; }
    const Mission* target() const;
    bool shown() const { return target_ >= 0; }
    // The place it stands over (where the arrow points), valid while shown.
    const platform::Vec3& place() const { return place_; }

    void start() override;
    void late_update() override;

private:
    std::int32_t pick() const;
    platform::Vec3 child_position() const;
    void show(std::int32_t row);

    std::int32_t chosen_ = -1;
    std::int32_t target_ = -1;
    platform::Vec3 place_{};
    float clock_ = 0.0f;
};
