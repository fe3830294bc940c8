/*
 * Decides, one frame at a time, whether a goal has just been reached, and which place a child is
 * shown for it. Ride and swim goals feed an on/off reading into Dwell, which waits for an unbroken
 * stretch; slide, lift and zone goals compare the present look with a remembered flag and report
 * the change. That state lives between calls, so check() is meant to run once a frame, after
 * start() where a goal looks up components there.
 */
#include "gameplay/Mission.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace {

bool any_active(const platform::RefList<platform::GameObject>& objects) {
    for (const platform::GameObject* o : objects) {
        if (o->active_in_hierarchy()) return true;
    }
    return false;
}

// How far from the cabin's centre a child still stands in it.
constexpr float kCabinHalfWidth = 2.0f;
constexpr float kCabinHeightSlack = 1.0f;
constexpr float kTopSlack = 0.01f;
// Feet on the ground stand a hair below a zone's floor as often as above it.
constexpr float kZoneHeightSlack = 0.5f;

}  // namespace

// Compares squared ground distance, leaving height out; on a tie the earlier place wins, and an
// empty list gives null.
const platform::GameObject* Mission::place(const platform::Vec3& from) const {
    const platform::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (const platform::GameObject* spot : Places) {
        const platform::Vec3 d = spot->transform().position() - from;
        const float flat = d.x * d.x + d.z * d.z;
        if (nearest == nullptr || flat < best) {
            nearest = spot;
            best = flat;
        }
    }
    return nearest;
}

// With seconds 3 and dt 0.5, the sixth step in a row returns true and the seventh false; one step
// with `on` false clears both the time and the mark.
bool Dwell::step(bool on, float dt, float seconds) {
    if (!on) {
        held_ = 0.0f;
        counted_ = false;
        return false;
    }
    held_ += dt;
    if (counted_ || held_ < seconds) return false;
    counted_ = true;
    return true;
}

bool Ride_Mission::check(float dt) { return ride_.step(any_active(Ride_Cameras), dt, Ride_Seconds); }

// True in the frame the last active rider goes away; with two out, the first one landing does not
// count.
bool Slide_Mission::check(float) {
    const bool out = any_active(Riders);
    const bool landed = out_ && !out;
    out_ = out;
    return landed;
}

const platform::GameObject* Slide_Mission::place(const platform::Vec3& from) const {
    if (Places.size() < 2) return Mission::place(from);
    return from.y < Up_Height ? Places[0] : Places[1];
}

void Swim_Mission::start() {
    animators_.clear();
    // A swimmer without an animator keeps its null entry, so index i means the same child in both
    // lists.
    for (platform::GameObject* swimmer : Swimmers) animators_.push_back(swimmer->get_component<platform::Animator>());
}

bool Swim_Mission::check(float dt) {
    bool in_water = false;
    for (std::size_t i = 0; i < animators_.size() && !in_water; ++i) {
        in_water = animators_[i] != nullptr && Swimmers[i]->active_in_hierarchy() && animators_[i]->get_bool("Swim_Area");
    }
    return swim_.step(in_water, dt, Swim_Seconds);
}

bool Lift_Mission::check(float) {
    // Leaving the top stop is what re-arms the goal; while the cabin waits there a child may still
    // step in and be counted, once.
    if (Cabin->transform().local_position().y < Top_Y - kTopSlack) {
        counted_ = false;
        return false;
    }
    if (counted_) return false;
    const platform::Vec3 cabin = Cabin->transform().position();
    for (const platform::GameObject* rider : Riders) {
        if (!rider->active_in_hierarchy()) continue;
        const platform::Vec3 at = rider->transform().position();
        if (std::fabs(at.x - cabin.x) <= kCabinHalfWidth && std::fabs(at.z - cabin.z) <= kCabinHalfWidth &&
            std::fabs(at.y - cabin.y) <= kCabinHeightSlack) {
            counted_ = true;
            return true;
        }
    }
    return false;
}

void Zone_Mission::start() {
    area_ = Zone->get_component<platform::Collider>();
    if (area_ == nullptr) platform::log_error("Zone_Mission: \"" + Zone->path() + "\" has no area to visit");
}

bool Zone_Mission::inside(const platform::GameObject& visitor) const {
    const platform::Vec3 at = visitor.transform().position();
    // The area is taken as an upright box, whatever the zone's rotation or scale: a height of 4
    // reaches 2 from the centre, plus the slack of 0.5.
    const platform::Vec3 centre = Zone->transform().position() + area_->center;
    const platform::Vec3 half = area_->size * 0.5f;
    return std::fabs(at.x - centre.x) <= half.x && std::fabs(at.y - centre.y) <= half.y + kZoneHeightSlack &&
           std::fabs(at.z - centre.z) <= half.z;
}

bool Zone_Mission::check(float) {
    bool now = false;
    if (area_ != nullptr && (Only_While.size() == 0 || any_active(Only_While))) {
        for (const platform::GameObject* visitor : Visitors) {
            if (visitor->active_in_hierarchy() && inside(*visitor)) {
                now = true;
                break;
            }
        }
    }
    // An Only_While object coming on with a visitor already inside counts as entering, since the
    // look before was false.
    const bool entered = now && !was_inside_;
    was_inside_ = now;
    return entered;
}

const platform::GameObject* Zone_Mission::place(const platform::Vec3& from) const {
    if (Only_While.size() > 0 && !any_active(Only_While) && Visitors.size() > 0) return Visitors[0];
    return Mission::place(from);
}
