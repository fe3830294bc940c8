#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace platform {
class Button;
}

// The first run's helping hand: after a while without a tap, a hand shows
// the next step of the road (Play, a day, a friend, Play!, a ride), beside
// what it points at and never over it, nudging towards it. A tap hides it
// for another while. A step once taken is stored at once and never shown
// again, on this run or any later one.
class Pointing_Hand : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    static constexpr double kIdleSeconds = 6.0;
    static constexpr float kSize = 170.0f;
    // The hand stays this far from what it points at, and nudges this much
    // of the way towards it and back.
    static constexpr float kGap = 40.0f;
    static constexpr float kNudge = 24.0f;
    // How often it looks again for the step and where its thing is; in
    // between it only nudges (looking takes walks over the screen's widgets).
    static constexpr double kLookSeconds = 0.25;

    // One step of the road: the stored key that says it was taken, and where
    // the thing to reach is on the canvas now (nothing while it cannot be
    // reached: not shown, covered, greyed out).
    struct Step {
        std::string key;
        std::function<std::optional<platform::Rect>()> where;
    };

    platform::Ref<platform::Image> Hand{this, "Hand"};
    std::vector<Step> Steps;  // in the order of the road

    void start() override;
    void late_update() override;

    // The step at `index` was taken: stored, with every step before it,
    // which the road has gone past.
    void step_taken(std::size_t index);
    bool taken(std::size_t index) const;
    // The key of the step the hand shows now; empty while it is hidden.
    const std::string& showing() const;

    // Where a hand of kSize stands to point at `thing`: beside it on the
    // canvas (right, left, below or above: the first with room that keeps
    // clear of the other buttons, else the first with room), its finger
    // towards it, a kGap away; at the canvas' edge pointing out when the
    // thing lies beyond it.
    struct Placement {
        platform::Rect rect;
        platform::ImageKind direction = platform::ImageKind::HandUp;
    };
    static Placement place(const platform::Rect& thing, std::span<const platform::Rect> others = {});

private:
    void hide();
    // The step to show now and where, or nothing.
    void look();
    // The buttons on the screen that can be tapped, but the one at `thing`.
    std::vector<platform::Rect> other_buttons(const platform::Rect& thing) const;
    std::vector<bool> taken_;
    std::vector<const platform::Button*> buttons_;  // the scene's, found at start
    std::uint64_t presses_seen_ = 0;
    double idle_since_ = 0.0;
    double next_look_ = 0.0;
    std::optional<Placement> placed_;
    std::string showing_;
};
