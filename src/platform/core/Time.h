#pragma once

#include <cstdint>

namespace platform {

// Game time: the frame time scaled by the process-wide time scale, summed
// into the game clock. During fixed steps delta_time() is the fixed step.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float delta_time() const { return in_fixed_step_ ? kFixedDeltaTime : delta_time_; }
    float unscaled_delta_time() const { return unscaled_delta_time_; }
    float fixed_delta_time() const { return kFixedDeltaTime; }
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return time_scale_; }
    // Below 0 counts as 0. A scale that is not a finite number is refused
    // with an error line and the old one stays; returns whether it was taken.
    bool set_time_scale(float scale);
    std::uint64_t frame_count() const { return frame_count_; }

    // Engine side.
    void begin_frame(float unscaled_dt) {
        unscaled_delta_time_ = unscaled_dt;
        delta_time_ = unscaled_dt * time_scale_;
        time_ += delta_time_;
        unscaled_time_ += unscaled_dt;
        fixed_accumulator_ += delta_time_;
        ++frame_count_;
    }
    // True while another fixed step is due; consumes it.
    bool take_fixed_step() {
        if (!fixed_step_due()) return false;
        fixed_accumulator_ -= kFixedDeltaTime;
        return true;
    }
    // Tolerance so that the float sum of frame times does not skip a step.
    bool fixed_step_due() const { return fixed_accumulator_ + 1e-6 >= kFixedDeltaTime; }
    // Forgets the steps still due: the frame could not catch up with them.
    void drop_fixed_backlog() { fixed_accumulator_ = 0.0; }
    void set_in_fixed_step(bool in) { in_fixed_step_ = in; }

private:
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double fixed_accumulator_ = 0.0;
    float time_scale_ = 1.0f;
    std::uint64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace platform
