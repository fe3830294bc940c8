#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}  // namespace platform

// The level selection screen's record of play: under each level button the
// best stars won there, and the first level not won yet marked with its tag
// and a gentle pulse of its button. A child who comes to the levels without
// ever having chosen a child (through the fun corner's level map) is given
// the first one, the child the park shows then: stored, so that the slides,
// which act only for a stored child, take it down too.
class Level_Stars : public platform::Component {
public:
    static constexpr std::size_t kLevels = 10;
    static constexpr std::size_t kStarsPerLevel = 3;

    // Three gold stars per level, in level order, over pale ones: the first
    // N of a level show when its best is N.
    platform::RefList<platform::GameObject> Won_Stars{this, "Won_Stars", kLevels * kStarsPerLevel};
    platform::RefList<platform::GameObject> Next_Marks{this, "Next_Marks", kLevels};
    platform::RefList<platform::GameObject> Level_Buttons{this, "Level_Buttons", kLevels};

    void start() override;
};
