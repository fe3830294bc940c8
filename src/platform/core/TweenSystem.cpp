/*
 * Moves numeric properties of game objects in a straight line from their current value to a target
 * value over time. start reads the present value through read and stores it beside the request;
 * each advance blends the two and hands the result to write, which puts it into the transform or a
 * component. Tweens hold a plain pointer to their object and advance dereferences it, so an
 * object's tweens have to be cancelled before the object is freed.
 */
#include "platform/core/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// A named number of the object: the first of its components that has one so
// named answers (a panel its opacity).
bool read_float(const GameObject& target, std::string_view name, float& value) {
    // Components are asked in order and the search ends at the first that answers; write_float
    // walks the same order.
    for (const auto& c : target.components()) {
        if (c->float_property(name, value)) return true;
    }
    return false;
}

void write_float(GameObject& target, std::string_view name, float value) {
    for (const auto& c : target.components()) {
        if (c->set_float_property(name, value)) return;
    }
}

}  // namespace

// Single numbers travel in x with y and z at zero, so advance can blend them and a full scale with
// the same vector arithmetic.
Vec3 TweenSystem::read(const GameObject& target, TweenProperty property) {
    const Transform& t = target.transform();
    switch (property) {
        case TweenProperty::LocalX: return {t.local_position().x, 0, 0};
        case TweenProperty::LocalY: return {t.local_position().y, 0, 0};
        case TweenProperty::LocalZ: return {t.local_position().z, 0, 0};
        case TweenProperty::Scale: return t.local_scale();
        case TweenProperty::Opacity: {
            float opacity = 1.0f;  // nothing to fade: as if fully shown
            read_float(target, kOpacity, opacity);
            return {opacity, 0, 0};
        }
    }
    return {};
}

void TweenSystem::write(GameObject& target, TweenProperty property, const Vec3& value) {
    Transform& t = target.transform();
    // The whole position is copied and one axis replaced, so tweens on LocalX and LocalY of one
    // object can run side by side.
    Vec3 p = t.local_position();
    switch (property) {
        case TweenProperty::LocalX: p.x = value.x; t.set_local_position(p); break;
        case TweenProperty::LocalY: p.y = value.x; t.set_local_position(p); break;
        case TweenProperty::LocalZ: p.z = value.x; t.set_local_position(p); break;
        case TweenProperty::Scale: t.set_local_scale(value); break;
        case TweenProperty::Opacity: write_float(target, kOpacity, value.x); break;
    }
}

TweenId TweenSystem::start(TweenRequest request) {
    // Keeps at most one tween per object and property; two would overwrite each other every frame.
    // The replaced one goes without its on_complete being called, and the new one begins wherever
    // it had got to.
    std::erase_if(tweens_, [&](const Tween& t) {
        return t.request.target == request.target && t.request.property == request.property;
    });
    const Vec3 from = read(*request.target, request.property);
    if (request.property == TweenProperty::Opacity) {
        for (const auto& c : request.target->components()) c->float_property_heading(kOpacity, from.x, request.to.x);
    }
    // Ids count up from 1, so a finished or cancelled id does not come to mean a later tween, and
    // 0 is not handed out.
    const TweenId id = next_id_++;
    tweens_.push_back(Tween{id, std::move(request), from, 0.0});
    return id;
}

void TweenSystem::cancel(TweenId id) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

void TweenSystem::cancel_all_of(const GameObject& target) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.request.target == &target; });
}

bool TweenSystem::running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

void TweenSystem::advance(double dt) {
    std::vector<std::function<void()>> finished;
    for (auto& tw : tweens_) {
        const TweenRequest& s = tw.request;
        tw.elapsed += dt;
        // A zero or negative duration becomes a tiny positive one, which keeps the division below
        // valid.
        const double duration = std::max(s.duration, 1e-9);
        const double period = s.ping_pong ? 2.0 * duration : duration;
        // Negative loops never finish. The small slack lets frame times whose sum falls a hair
        // short still count: 3 ping-pong loops of 0.5 seconds one way end at 3.0.
        const bool done = s.loops >= 0 && tw.elapsed >= period * s.loops - 1e-9;
        // The phase is carried from frame to frame rather than taken from the
        // total each time: cheaper, and no rounding builds up over long loops.
        tw.phase += dt;
        // With a period of 1, a phase of 1.2 drops to 0.2 by subtraction; only a frame that
        // reaches two periods, say 3.4, needs fmod, giving 0.4.
        if (tw.phase >= period) tw.phase = tw.phase < 2.0 * period ? tw.phase - period : std::fmod(tw.phase, period);
        double t;  // 0 = from, 1 = to
        if (done) {
            t = s.ping_pong ? 0.0 : 1.0;
        } else {
            // For ping-pong with duration 2 and period 4, phase 1 gives 0.5 on the way out and
            // phase 3 gives 0.5 on the way back.
            t = tw.phase <= duration ? tw.phase / duration : (period - tw.phase) / duration;
        }
        // The last step lands exactly on its end value, free of rounding.
        const Vec3 value = done ? (s.ping_pong ? tw.from : s.to) : tw.from + (s.to - tw.from) * static_cast<float>(t);
        write(*s.target, s.property, value);
        if (done) {
            tw.request.target = nullptr;  // marks it for removal
            // Copied, because the sweep below destroys the request before the callback runs.
            if (s.on_complete) finished.push_back(s.on_complete);
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.request.target == nullptr; });
    // Completion callbacks may start new tweens, so they run after the sweep.
    for (auto& callback : finished) callback();
}

TweenId TweenSystem::move_local_x(GameObject& target, float to, double duration) {
    return start({&target, TweenProperty::LocalX, {to, 0, 0}, duration, false, 1, {}});
}
TweenId TweenSystem::move_local_y(GameObject& target, float to, double duration) {
    return start({&target, TweenProperty::LocalY, {to, 0, 0}, duration, false, 1, {}});
}
TweenId TweenSystem::move_local_z(GameObject& target, float to, double duration) {
    return start({&target, TweenProperty::LocalZ, {to, 0, 0}, duration, false, 1, {}});
}
TweenId TweenSystem::scale(GameObject& target, const Vec3& to, double duration) {
    return start({&target, TweenProperty::Scale, to, duration, false, 1, {}});
}
TweenId TweenSystem::fade(GameObject& target, float to_opacity, double duration) {
    return start({&target, TweenProperty::Opacity, {to_opacity, 0, 0}, duration, false, 1, {}});
}
TweenId TweenSystem::pulse(GameObject& target, const Vec3& to, double duration) {
    // With loops at -1 this runs until it is cancelled, cleared or replaced, and a call to scale
    // on the same object replaces it.
    return start({&target, TweenProperty::Scale, to, duration, true, -1, {}});
}

}  // namespace platform
