#include "gameplay/Edge_Pointer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gameplay/Camera_View.h"
#include "gameplay/Mission.h"
#include "gameplay/Mission_Beacon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

namespace {

constexpr float kPi = 3.14159265f;

// The arrow's dots, in canvas units back from its tip along the way it
// points and out to either side: an arrowhead, two arms at 38 degrees from
// the tip and its middle filled in, the dots close enough to read as one shape.
struct Dot {
    float back;
    float side;
};
constexpr std::array<Dot, Edge_Pointer::kDots> kArrow = {{
    {0, 0},      {8.7f, 6.8f},   {8.7f, -6.8f},  {17.3f, 13.5f}, {17.3f, -13.5f}, {26.0f, 20.3f}, {26.0f, -20.3f},
    {34.7f, 27.1f}, {34.7f, -27.1f}, {14, 0},     {25, 0},         {34, 0},         {32, 13},        {32, -13},
}};
constexpr float kFace = 26.0f;
constexpr float kRim = 36.0f;
constexpr float kTipOut = 60.0f;       // from the badge's edge to the tip
constexpr float kPulse = 10.0f;        // canvas units, out and back
constexpr float kPulseSeconds = 0.9f;  // real time, so it also moves while the park stands still
// How many points up the column are looked at, from the ground to the arrow.
constexpr int kColumnSamples = 6;

platform::Rect around(float x, float y, float size) { return {x - size * 0.5f, y - size * 0.5f, size, size}; }

}  // namespace

bool Edge_Pointer::showing() const { return Pointer->active_self(); }

void Edge_Pointer::start() {
    // Round dots and discs, whatever corner the scene gave them.
    for (platform::Image* dot : Rims) dot->corner_radius = kRim;
    for (platform::Image* dot : Faces) dot->corner_radius = kRim;
    Backing->corner_radius = kBadge;
    Pointer->set_active(false);
}

bool Edge_Pointer::beacon_in_sight(const platform::Camera& view) const {
    const platform::Vec3 place = Beacon->place();
    const float top = std::max(0.0f, place.y) + Beacon->Arrow_Above;
    for (int i = 0; i <= kColumnSamples; ++i) {
        const float y = top * static_cast<float>(i) / static_cast<float>(kColumnSamples);
        if (Camera_View::see(view, {place.x, y, place.z}).inside(kInSight)) return true;
    }
    return false;
}

void Edge_Pointer::late_update() {
    const platform::Camera* view = Camera_View::current(Views);
    if (!Beacon->shown() || view == nullptr || beacon_in_sight(*view)) {
        if (Pointer->active_self()) Pointer->set_active(false);
        return;
    }
    if (const Mission* mission = Beacon->target(); mission != picture_of_) {
        picture_of_ = mission;
        Badge->kind = mission->Picture;
        Badge->color = mission->Tint;
    }
    // Aimed at the place near the ground, where the child walks to.
    const platform::Vec3 place = Beacon->place();
    const Camera_View::Seen seen = Camera_View::see(*view, {place.x, std::clamp(place.y, 0.0f, 1.5f), place.z});
    float dx = seen.x * kCentreX;
    float dy = -seen.y * kCentreY;
    if (!seen.ahead) dy = std::max(dy, 0.0f) + kCentreY * 0.25f;  // behind: turn round, down the screen
    if (std::fabs(dx) + std::fabs(dy) < 1e-3f) dy = 1.0f;
    clock_ = std::fmod(clock_ + time().unscaled_delta_time(), kPulseSeconds);
    if (!Pointer->active_self()) Pointer->set_active(true);
    point(dx, dy);
}

void Edge_Pointer::point(float dx, float dy) {
    angle_ = std::atan2(dy, dx) * 180.0f / kPi;
    const float to_ring = 1.0f / std::sqrt((dx / kRingX) * (dx / kRingX) + (dy / kRingY) * (dy / kRingY));
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / length;
    const float uy = dy / length;
    const float pulse = kPulse * 0.5f * (1.0f - std::cos(2.0f * kPi * clock_ / kPulseSeconds));
    float cx = kCentreX + dx * to_ring + ux * pulse;
    const float cy = kCentreY + dy * to_ring + uy * pulse;
    // The badge and the arrow round it stay clear of what the child reads and holds.
    const float reach = kBadge * 0.5f + kTipOut + kRim * 0.5f + 8.0f;
    for (const platform::Widget* clear : Keep_Clear) {
        if (!clear->game_object().active_in_hierarchy()) continue;
        const platform::Rect r = clear->canvas_rect();
        if (cx > r.x - reach && cx < r.x + r.w + reach && cy > r.y - reach && cy < r.y + r.h + reach) {
            cx = r.x + r.w + reach;
        }
    }
    Backing->rect = around(cx, cy, kBadge + 16.0f);
    Badge->rect = around(cx, cy, kBadge);
    const float tip_x = cx + ux * (kBadge * 0.5f + kTipOut);
    const float tip_y = cy + uy * (kBadge * 0.5f + kTipOut);
    const std::size_t dots = std::min({kArrow.size(), Rims.size(), Faces.size()});
    for (std::size_t i = 0; i < dots; ++i) {
        const float x = tip_x - ux * kArrow[i].back - uy * kArrow[i].side;
        const float y = tip_y - uy * kArrow[i].back + ux * kArrow[i].side;
        Rims[i]->rect = around(x, y, kRim);
        Faces[i]->rect = around(x, y, kFace);
    }
}
