#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

class Mission;
class Mission_Beacon;

namespace platform {
class Camera;
class GameObject;
class Image;
class Widget;
}  // namespace platform

// While the beacon is out of the picture, a pointer at the edge of the
// screen shows the way to it: a badge with the mission's picture, on a ring
// round the middle of the screen in the beacon's direction, and an arrow on
// the badge's outer side pointing that way. A beacon behind the child puts
// it at the bottom, on the side to turn to.
class Edge_Pointer : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    platform::Ref<Mission_Beacon> Beacon{this, "Beacon"};
    platform::RefList<platform::Camera> Views{this, "Views", 1};
    // Shown and hidden as one; its pieces are placed in canvas units.
    platform::Ref<platform::GameObject> Pointer{this, "Pointer"};
    platform::Ref<platform::Image> Backing{this, "Backing"};  // a pale disc behind the badge
    platform::Ref<platform::Image> Badge{this, "Badge"};
    // The arrow, drawn as a row of overlapping dots: first the dark rims,
    // then as many bright faces, each pair at the same point.
    platform::RefList<platform::Image> Rims{this, "Rims", 1};
    platform::RefList<platform::Image> Faces{this, "Faces", 1};
    // What the pointer must not cover (the checklist, the walking stick): it
    // moves out to their right, the side that faces the middle of the screen.
    platform::RefList<platform::Widget> Keep_Clear{this, "Keep_Clear"};

    // The ring the badge runs along: the middle of the 1920×1080 canvas and
    // its half-width and half-height, clear of the screen's edges.
    static constexpr float kCentreX = 960.0f;
    static constexpr float kCentreY = 540.0f;
    static constexpr float kRingX = 790.0f;
    static constexpr float kRingY = 390.0f;
    static constexpr float kBadge = 112.0f;
    static constexpr std::size_t kDots = 14;  // rims and faces the arrow is drawn with
    // Inside this share of the picture's half-size, the beacon is in sight.
    static constexpr float kInSight = 0.92f;

    bool showing() const;
    // Which way the pointer points, degrees: 0 right, 90 down the screen
    // (canvas y grows downwards).
    float angle() const { return angle_; }

    void start() override;
    void late_update() override;

private:
    bool beacon_in_sight(const platform::Camera& view) const;
    void point(float dx, float dy);

    float angle_ = 0.0f;
    float clock_ = 0.0f;
    const Mission* picture_of_ = nullptr;
};
