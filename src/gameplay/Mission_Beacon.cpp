#include "gameplay/Mission_Beacon.h"

#include <cmath>

#include "gameplay/Camera_View.h"
#include "gameplay/Mission.h"
#include "gameplay/Mission_Board.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace {
constexpr float kTau = 6.2831853f;
// How much of its own colour the arrow sheds: bright in the shade and at night.
constexpr float kGlow = 0.45f;
// Metres ahead of the child, the way the camera looks, that places are measured from.
constexpr float kLookAhead = 12.0f;
}  // namespace

void Mission_Beacon::Show_Mission(std::int32_t row) {
    const auto& missions = Board->missions();
    if (!Board->playing() || row < 0 || row >= static_cast<std::int32_t>(missions.size())) return;
    if (Board->is_done(static_cast<std::size_t>(row))) return;
    chosen_ = row;
    show(pick());
}

const Mission* Mission_Beacon::target() const {
    if (target_ < 0) return nullptr;
    return Board->missions()[static_cast<std::size_t>(target_)];
}

void Mission_Beacon::start() { show(pick()); }

void Mission_Beacon::late_update() {
    show(pick());
    if (target_ < 0) return;
    clock_ = std::fmod(clock_ + time().delta_time(), Bob_Seconds);
    const float bob = Bob_Height * std::sin(kTau * clock_ / Bob_Seconds);
    Arrow->transform().set_local_position({0, place_.y + Arrow_Above + bob, 0});
}

// The chosen mission while it is still to do, else the first not done.
std::int32_t Mission_Beacon::pick() const {
    if (!Board->playing()) return -1;
    const auto count = static_cast<std::int32_t>(Board->missions().size());
    if (chosen_ >= 0 && chosen_ < count && !Board->is_done(static_cast<std::size_t>(chosen_))) return chosen_;
    for (std::int32_t row = 0; row < count; ++row) {
        if (!Board->is_done(static_cast<std::size_t>(row))) return row;
    }
    return -1;
}

// Where the child is, moved a few steps the way the camera looks: of two
// places as near, the one in front of the child is shown, not the one behind.
platform::Vec3 Mission_Beacon::child_position() const {
    const platform::Camera* view = Camera_View::current(Views);
    platform::Vec3 at = view != nullptr ? view->game_object().transform().position() : place_;
    for (const platform::GameObject* child : Players) {
        if (child->active_in_hierarchy()) {
            at = child->transform().position();
            break;
        }
    }
    if (view == nullptr) return at;
    platform::Vec3 ahead = view->game_object().transform().forward();
    ahead.y = 0.0f;
    const float length = ahead.length();
    return length > 1e-3f ? at + ahead * (kLookAhead / length) : at;
}

void Mission_Beacon::show(std::int32_t row) {
    if (row != target_) {
        target_ = row;
        for (std::size_t i = 0; i < Aim_Marks.size(); ++i) {
            Aim_Marks[i]->set_active(static_cast<std::int32_t>(i) == row);
        }
        Light->set_active(row >= 0);
        if (const Mission* mission = target()) {
            const platform::Color tint = mission->Tint;
            Arrow_Paint->properties().color = tint;
            Arrow_Paint->properties().emission = {tint.r * kGlow, tint.g * kGlow, tint.b * kGlow, 1.0f};
        }
    }
    if (target_ < 0) return;
    // The place may move (the car) or change with where the child is (the
    // nearer swing, the lift before a slide).
    const platform::GameObject* spot = target()->place(child_position());
    if (spot == nullptr) return;
    place_ = spot->transform().position();
    Light->transform().set_position({place_.x, 0.0f, place_.z});
}
