#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Player_Selection_IM;

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

// The character screen's loading screen while the child waits for the park:
// the chosen friend waves from the stand, and a row of stars with a number
// shows the seconds left, a star going out each second. It sits on the
// loading screen object, so it runs only while that is shown.
class Waiting_Friend : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    static constexpr std::size_t kStars = 10;

    platform::Ref<Player_Selection_IM> Selection{this, "Selection"};
    // One waving figure per character, in the order of the selection's Vehicles.
    platform::RefList<platform::GameObject> Wavers{this, "Wavers", 8};
    platform::RefList<platform::Image> Stars{this, "Stars", kStars};
    platform::Ref<platform::Text> Time_Left{this, "Time_Left"};

    void update() override;
    void on_disable() override;

    // The character index waving now, or -1.
    int waving() const { return waving_; }
    // Whole seconds left as shown (10 while the bar fills, then down to 0).
    int shown_seconds() const { return shown_seconds_; }

private:
    int waving_ = -1;
    int shown_seconds_ = -1;
};
