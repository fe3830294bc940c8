#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The child on a ride. Getting in hides the walking child; while the ride's
// camera is on, this shows a figure of the stored child ("Selected_Gun",
// read afresh at every boarding) on the ride's seat instead: the same
// material and look as the child, sitting with its hips on the seat, and
// moving with the ride because it hangs from the seat. Without a stored
// child nobody was hidden, so nobody rides.
class Ride_Rider : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    // The ride's camera: on while the ride is boarded.
    platform::Ref<platform::GameObject> Ride_Camera{this, "Ride_Camera"};
    // The figure: a Character mesh on an object whose parent marks the
    // seat's surface; it is lowered from there by the rider's seat height.
    platform::Ref<platform::GameObject> Rider{this, "Rider"};
    // The eight children, character N at index N - 1.
    platform::RefList<platform::GameObject> Players{this, "Players", 8};

    bool riding() const { return shown_; }

    void start() override;
    void late_update() override;

private:
    // Dresses the rider as child N; false when N is none of 1 to 8.
    bool dress_as(int n);

    bool boarded_ = false;
    bool shown_ = false;
};
