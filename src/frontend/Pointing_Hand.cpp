/*
 * Watches for a spell without presses, then finds the first untaken step whose target can be
 * reached and places a hand beside it. Each late update either hides the hand or redraws it from a
 * stored resting place; the costlier search for step and place runs only every quarter second.
 * Steps taken are held in memory as a copy of the store, filled at start and updated with it. The
 * placing itself is a pure function of the target and the other buttons' rectangles.
 */
#include "frontend/Pointing_Hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"

namespace {

using platform::ImageKind;
using platform::Rect;

constexpr float kMargin = 10.0f;
constexpr double kNudgeSeconds = 1.0;
constexpr std::int32_t kTaken = 1;

// Keeps the hand's near edge between 10 and the canvas length minus 180: on a length of 1000, a
// start of 900 becomes 820 and -50 becomes 10. The canvas must be at least 190 long, as std::clamp
// needs its bounds in order.
float clamp_along(float start, float canvas) { return std::clamp(start, kMargin, canvas - Pointing_Hand::kSize - kMargin); }

// Rectangles that merely touch along an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void Pointing_Hand::start() {
    taken_.clear();
    for (const Step& step : Steps) taken_.push_back(engine().store().get_int(step.key) == kTaken);
    buttons_.clear();
    // Gathered once, so a button added to the scene later is not avoided until start runs again.
    for (const platform::Button* b : scene().find_components<platform::Button>()) buttons_.push_back(b);
    presses_seen_ = input().presses();
    idle_since_ = time().unscaled_time();
    hide();
}

void Pointing_Hand::late_update() {
    const double now = time().unscaled_time();
    // Compares a running count, so a press that began and ended between two updates still restarts
    // the wait.
    if (input().presses() != presses_seen_) {
        presses_seen_ = input().presses();
        idle_since_ = now;
    }
    if (now - idle_since_ < kIdleSeconds) {
        hide();
        // Forces a search on the very first update after the wait is over, instead of up to a
        // quarter second later.
        next_look_ = 0.0;
        return;
    }
    if (now >= next_look_) {
        look();
        next_look_ = now + kLookSeconds;
    }
    if (!placed_) return;
    // Towards the thing and back, once a second.
    const double since = now - idle_since_ - kIdleSeconds;
    // The cosine makes a smooth swing from 0 to kNudge and back: 0 at the start, 24 after half a
    // second, 0 again after one. As 24 is less than the gap of 40, the hand stays 16 short of its
    // target.
    const float nudge = kNudge * 0.5f * static_cast<float>(1.0 - std::cos(2.0 * std::numbers::pi * since / kNudgeSeconds));
    // Works on a copy; adding the nudge to the stored place would make the hand drift from frame
    // to frame.
    Rect r = placed_->rect;
    switch (placed_->direction) {
        case ImageKind::HandUp: r.y -= nudge; break;
        case ImageKind::HandDown: r.y += nudge; break;
        case ImageKind::HandLeft: r.x -= nudge; break;
        default: r.x += nudge; break;
    }
    Hand->rect = r;
    Hand->kind = placed_->direction;
    Hand->game_object().set_active(true);
}

void Pointing_Hand::look() {
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        if (taken(i)) continue;
        const std::optional<Rect> thing = Steps[i].where();
        // A step that cannot be reached now is passed over, so a later one may be shown while an
        // earlier one is still open.
        if (!thing) continue;
        placed_ = place(*thing, other_buttons(*thing));
        showing_ = Steps[i].key;
        return;
    }
    hide();
}

void Pointing_Hand::step_taken(std::size_t index) {
    // With index 2, steps 0, 1 and 2 are marked. Before start has run, taken_ is empty, so the
    // steps are written to the store alone and start reads them from there.
    for (std::size_t i = 0; i <= index && i < Steps.size(); ++i) {
        if (taken(i)) continue;
        engine().store().set_int(Steps[i].key, kTaken);
        if (i < taken_.size()) taken_[i] = true;
    }
    hide();
    // The idle time is not restarted here, so if it has already run out, the next update searches
    // at once for the following step.
    next_look_ = 0.0;
}

bool Pointing_Hand::taken(std::size_t index) const { return index < taken_.size() && taken_[index]; }

const std::string& Pointing_Hand::showing() const { return showing_; }

void Pointing_Hand::hide() {
    showing_.clear();
    placed_.reset();
    if (Hand && Hand->game_object().active_self()) Hand->game_object().set_active(false);
}

std::vector<Rect> Pointing_Hand::other_buttons(const Rect& thing) const {
    std::vector<Rect> out;
    for (const platform::Button* b : buttons_) {
        if (!b->interactable || !b->game_object().active_in_hierarchy()) continue;
        // Where it stands with the slides of it and its parents (pulses aside).
        Rect r = b->canvas_rect();
        for (const platform::GameObject* o = &b->game_object(); o != nullptr; o = o->parent()) {
            r.x += o->transform().local_position().x;
            r.y += o->transform().local_position().y;
        }
        // A button whose centre lies inside the target is taken to be the target itself and is not
        // an obstacle.
        if (!thing.contains(r.x + r.w * 0.5f, r.y + r.h * 0.5f)) out.push_back(r);
    }
    return out;
}

Pointing_Hand::Placement Pointing_Hand::place(const Rect& thing, std::span<const Rect> others) {
    constexpr float W = platform::kCanvasWidth;
    constexpr float H = platform::kCanvasHeight;
    const float cx = thing.x + thing.w * 0.5f;
    const float cy = thing.y + thing.h * 0.5f;
    // Beyond the canvas: at its edge, pointing out the way to go.
    const float beyond_x = cx < 0.0f ? -cx : (cx > W ? cx - W : 0.0f);
    // How far the target's centre lies outside the canvas, 0 when inside. The axis with the larger
    // overshoot picks the edge, and a tie goes to the left or right one.
    const float beyond_y = cy < 0.0f ? -cy : (cy > H ? cy - H : 0.0f);
    if (beyond_x > 0.0f || beyond_y > 0.0f) {
        // Room at the edge for the nudge outwards.
        constexpr float edge = kMargin + kNudge;
        // The inset of 34 is the margin plus the nudge, so at full swing outwards the hand is
        // still 10 from the edge.
        if (beyond_x >= beyond_y) {
            const float y = clamp_along(cy - kSize * 0.5f, H);
            return cx < 0.0f ? Placement{{edge, y, kSize, kSize}, ImageKind::HandLeft}
                             : Placement{{W - kSize - edge, y, kSize, kSize}, ImageKind::HandRight};
        }
        const float x = clamp_along(cx - kSize * 0.5f, W);
        return cy < 0.0f ? Placement{{x, edge, kSize, kSize}, ImageKind::HandUp}
                         : Placement{{x, H - kSize - edge, kSize, kSize}, ImageKind::HandDown};
    }
    const float x = clamp_along(cx - kSize * 0.5f, W);
    const float y = clamp_along(cy - kSize * 0.5f, H);
    // Beside it first: the hand reads best pointing across, and the screens'
    // buttons stand in columns more often than in rows.
    const Placement sides[] = {
        {{thing.x + thing.w + kGap, y, kSize, kSize}, ImageKind::HandLeft},   // right of it, pointing left
        {{thing.x - kGap - kSize, y, kSize, kSize}, ImageKind::HandRight},    // left of it
        {{x, thing.y + thing.h + kGap, kSize, kSize}, ImageKind::HandUp},     // below
        {{x, thing.y - kGap - kSize, kSize, kSize}, ImageKind::HandDown},     // above
    };
    // Testing the resting place is enough: the nudge goes towards a target whose centre is on the
    // canvas. For a target at x 100 and 200 wide, the right side starts at 340 and may fit, while
    // the left one would start at -110 and is refused.
    const auto on_canvas = [](const Rect& r) {
        return r.x >= 0.0f && r.y >= 0.0f && r.x + r.w <= W && r.y + r.h <= H;
    };
    // The hand's whole sweep, nudge and all.
    const auto sweep = [](const Placement& p) {
        Rect r = p.rect;
        if (p.direction == ImageKind::HandUp || p.direction == ImageKind::HandDown) {
            r.h += kNudge;
            if (p.direction == ImageKind::HandUp) r.y -= kNudge;
        } else {
            r.w += kNudge;
            if (p.direction == ImageKind::HandLeft) r.x -= kNudge;
        }
        return r;
    };
    const auto clear = [&](const Placement& p) {
        return std::none_of(others.begin(), others.end(), [&](const Rect& o) { return overlap(sweep(p), o); });
    };
    for (const Placement& side : sides) {
        if (on_canvas(side.rect) && clear(side)) return side;
    }
    // No side is both on the canvas and clear, so covering another button is accepted before
    // leaving the canvas.
    for (const Placement& side : sides) {
        if (on_canvas(side.rect)) return side;
    }
    // A thing so big that no side has room: below it, over its lower edge.
    return {{x, H - kSize - kMargin, kSize, kSize}, ImageKind::HandUp};
}
