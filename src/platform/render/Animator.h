#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

// The poses a figure can be shown in, strongest first: swimming wins over
// waving, waving over riding (sitting on a seat, or astride a horse), riding
// over sliding, sliding over walking.
enum class AnimatorPose { Swim, Wave, Sit, Astride, Slide, Walk };

// Animation controller: named boolean and float parameters. Which of them
// pick a pose is declared by whoever sets them (the walking controller its
// "Walk", the park its "Swim_Area" and "Slide", the waiting friend its
// "Wave"), so the renderer never has
// to guess from a parameter's name.
class Animator : public Component {
public:
    void set_bool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool get_bool(std::string_view name) const {
        auto it = bools_.find(std::string(name));
        return it != bools_.end() && it->second;
    }
    void set_float(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float get_float(std::string_view name) const {
        auto it = floats_.find(std::string(name));
        return it != floats_.end() ? it->second : 0.0f;
    }
    const std::map<std::string, bool>& bools() const { return bools_; }

    // While the boolean so named is on, the figure takes that pose.
    void declare_pose(std::string_view bool_name, AnimatorPose pose) { poses_[std::string(bool_name)] = pose; }
    // The float so named is the figure's speed in metres per second.
    void declare_speed(std::string_view float_name) { speed_ = std::string(float_name); }
    // The strongest declared pose whose boolean is on; nothing when none is.
    std::optional<AnimatorPose> pose() const {
        std::optional<AnimatorPose> best;
        for (const auto& [name, pose] : poses_) {
            if (get_bool(name) && (!best || pose < *best)) best = pose;
        }
        return best;
    }
    // The declared speed parameter's value; 0 without one.
    float speed() const { return speed_.empty() ? 0.0f : get_float(speed_); }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, AnimatorPose> poses_;
    std::string speed_;
};

}  // namespace platform
