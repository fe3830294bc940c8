#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Vec3.h"

namespace platform {

class GameObject;

// Opacity is the float property "opacity" of a component of the object
// (Component::float_property): a panel has one.
enum class TweenProperty { LocalX, LocalY, LocalZ, Scale, Opacity };

struct TweenRequest {
    GameObject* target = nullptr;
    TweenProperty property = TweenProperty::LocalY;
    Vec3 to{};              // scalar properties use `to.x`
    double duration = 1.0;  // seconds of game time, one way
    bool ping_pong = false;
    int loops = 1;          // one loop = there (and back when ping-pong); -1 = forever
    std::function<void()> on_complete;
};

using TweenId = std::uint64_t;

// Linear tweens of one scene, advanced once a frame on game time. They keep
// running while their object is inactive and end with their scene.
class TweenSystem {
public:
    static constexpr const char* kOpacity = "opacity";

    // Starts from the property's current value; replaces a running tween of the
    // same property of the same object.
    TweenId start(TweenRequest request);
    void cancel(TweenId id);
    void cancel_all_of(const GameObject& target);
    bool running(TweenId id) const;
    void advance(double dt);
    void clear() { tweens_.clear(); }
    std::size_t count() const { return tweens_.size(); }

    // Helpers with the shapes the game uses.
    TweenId move_local_x(GameObject& target, float to, double duration);
    TweenId move_local_y(GameObject& target, float to, double duration);
    TweenId move_local_z(GameObject& target, float to, double duration);
    TweenId scale(GameObject& target, const Vec3& to, double duration);
    TweenId fade(GameObject& target, float to_opacity, double duration);
    // Scale there and back over 2 × duration, forever.
    TweenId pulse(GameObject& target, const Vec3& to, double duration);

    static Vec3 read(const GameObject& target, TweenProperty property);
    static void write(GameObject& target, TweenProperty property, const Vec3& value);

private:
    struct Tween {
        TweenId id;
        TweenRequest request;
        Vec3 from;
        double elapsed = 0.0;
        double phase = 0.0;  // time into the current loop
    };
    std::vector<Tween> tweens_;
    TweenId next_id_ = 1;
};

}  // namespace platform
