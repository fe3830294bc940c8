#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/ui/Image.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
}  // namespace platform

// A goal in the park, on a child of the object tagged "Missions_Holder". It
// notices the goal from what the park already shows: which ride camera is
// on, which sliding figure is out, who is in the water, where the lift
// cabin and the children and the car stand.
//
// check() is one look at the park and is true in the frame the goal is
// reached. A goal counts again only once the park has left it (off the
// ride, out of the water, out of the zone), so the same mission serves as
// a one-time goal on the level road and as a reward every time in free play.
class Mission : public platform::Component {
public:
    // What the checklist shows: a picture, two or three words.
    std::string Label;
    platform::ImageKind Picture = platform::ImageKind::Plain;
    platform::Color Tint{1, 1, 1, 1};
    // Its name in analytics events ("Ride_Horses").
    std::string Code;
    // Coins for reaching it.
    std::int32_t Reward = 0;
    // Where a child goes for it, for the beacon over the next goal: a point
    // above the spot (a ride's middle, a landmark, a slide's mouth).
    platform::RefList<platform::GameObject> Places{this, "Places", 1};

    virtual bool check(float dt) = 0;
    // The place a child at `from` is shown: the nearest of the places (the
    // nearer of two swings).
    virtual const platform::GameObject* place(const platform::Vec3& from) const;
};

// A goal reached by staying in it: true once, when `on` has held for
// `seconds` in a row; counts again after `on` has been off.
class Dwell {
public:
    bool step(bool on, float dt, float seconds);

private:
    float held_ = 0.0f;
    bool counted_ = false;
};

// Riding: one of the ride's cameras on for Ride_Seconds of game time.
class Ride_Mission : public Mission {
public:
    platform::RefList<platform::GameObject> Ride_Cameras{this, "Ride_Cameras", 1};
    float Ride_Seconds = 3.0f;

    bool check(float dt) override;

private:
    Dwell ride_;
};

// Sliding: a figure of the slide went down it and landed in the pool (the
// landing puts it away again).
class Slide_Mission : public Mission {
public:
    platform::RefList<platform::GameObject> Riders{this, "Riders", 1};
    // Places[0] is the way up (the lift), Places[1] the slide's mouth: a
    // child below Up_Height is shown the way up first.
    float Up_Height = 6.0f;

    bool check(float dt) override;
    const platform::GameObject* place(const platform::Vec3& from) const override;

private:
    bool out_ = false;
};

// Swimming: a child in the water (its animator's "Swim_Area") for
// Swim_Seconds of game time.
class Swim_Mission : public Mission {
public:
    platform::RefList<platform::GameObject> Swimmers{this, "Swimmers", 1};
    float Swim_Seconds = 3.0f;

    void start() override;
    bool check(float dt) override;

private:
    std::vector<platform::Animator*> animators_;
    Dwell swim_;
};

// The lift: its cabin at the top stop with a child standing in it.
class Lift_Mission : public Mission {
public:
    platform::Ref<platform::GameObject> Cabin{this, "Cabin"};
    float Top_Y = 0.0f;  // the cabin's local Y at the top stop
    platform::RefList<platform::GameObject> Riders{this, "Riders", 1};

    bool check(float dt) override;

private:
    bool counted_ = false;
};

// A zone of the park: a visitor comes inside the zone's trigger area. With
// Only_While set it counts only while one of those is on (the car's camera:
// the car is being driven).
class Zone_Mission : public Mission {
public:
    platform::Ref<platform::GameObject> Zone{this, "Zone"};
    platform::RefList<platform::GameObject> Visitors{this, "Visitors", 1};
    platform::RefList<platform::GameObject> Only_While{this, "Only_While"};

    void start() override;
    bool check(float dt) override;
    // By car, and the car not driven: the car first.
    const platform::GameObject* place(const platform::Vec3& from) const override;

private:
    bool inside(const platform::GameObject& visitor) const;
    const platform::Collider* area_ = nullptr;
    bool was_inside_ = false;
};
