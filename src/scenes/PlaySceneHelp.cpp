// What the park does for a child who cannot read yet: a picture beside the
// word of every button (found by name, wherever the other builders put
// them), and in free play the first run's helping hand, which shows the way
// to the nearest ride and then its button. Built after everything else.
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/Pointing_Hand.h"
#include "gameplay/Game_Play_IM.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"
#include "state/StoredKeys.h"

namespace {

using platform::GameObject;
using platform::ImageKind;
using platform::Rect;
using SceneKit::ButtonPicture;

constexpr ButtonPicture kPictures[] = {
    {"Reload_Pressed", ImageKind::Restart},   {"Home_Pressed", ImageKind::Home},
    {"Nex_Level_Pressed", ImageKind::Next},   {"Resume", ImageKind::Play},
    {"Get_In_Button", ImageKind::Car},        {"H_Jhola_In_Button", ImageKind::Swing},
    {"Peeng_In_Button", ImageKind::Swing},    {"Horse_Get_In", ImageKind::Horse},
    {"H_Jhola_Out_Button", ImageKind::GetOff}, {"Peeng_Out_Button", ImageKind::GetOff},
    {"Horse_Out", ImageKind::GetOff},         {"Exit_Button_Pressed", ImageKind::GetOff},
    {"Options_Pressed", ImageKind::Steering}, {"loadspin", ImageKind::Wheel},
    {"Quit_Pressed", ImageKind::GetOff},      {"Ok_Pressed", ImageKind::Tick},
};

// The trigger areas where a ride's button comes up, by the tags the child
// reacts to.
constexpr std::array<std::string_view, 4> kRideTags = {"Car", "Horizontal_Jholla_POint", "Peengh_Point", "Ghora_Point"};

std::vector<GameObject*> ride_spots(platform::Scene& scene) {
    std::vector<GameObject*> spots;
    for (const auto& obj : scene.objects()) {
        const platform::Collider* area = obj->get_component<platform::Collider>();
        if (area == nullptr || !area->is_trigger) continue;
        for (std::string_view tag : kRideTags) {
            if (obj->tag() == tag) spots.push_back(obj.get());
        }
    }
    return spots;
}

// The spot on the ground round a ride's button area, as the screen shows it
// from the drawing camera: a little square round its middle, beyond the
// canvas' bottom edge when it lies behind the camera (the way back).
std::optional<Rect> seen(const std::vector<const platform::Camera*>& cameras, const GameObject& spot) {
    constexpr float kHalf = 90.0f;
    // The one the picture is drawn from: the active one of the highest depth.
    const platform::Camera* camera = nullptr;
    for (const platform::Camera* c : cameras) {
        if (c->game_object().active_in_hierarchy() && (camera == nullptr || c->depth > camera->depth)) camera = c;
    }
    if (camera == nullptr) return std::nullopt;
    const platform::Vec3 at = spot.transform().position();
    const std::optional<platform::ViewPoint> p =
        platform::view_point(*camera, at, platform::kCanvasWidth, platform::kCanvasHeight);
    if (!p) {
        const platform::Vec3 side = camera->game_object().transform().rotation().inverse().rotate(
            at - camera->game_object().transform().position());
        const float x = side.x < 0.0f ? platform::kCanvasWidth * 0.25f : platform::kCanvasWidth * 0.75f;
        return Rect{x - kHalf, platform::kCanvasHeight + 400.0f, 2 * kHalf, 2 * kHalf};
    }
    return Rect{p->x - kHalf, p->y - kHalf, 2 * kHalf, 2 * kHalf};
}

void add_ride_step(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    std::vector<platform::Button*> rides;
    for (GameObject* b : {gm.Get_In_Button.get(), gm.H_Jhola_In_Button.get(), gm.Peeng_In_Button.get(),
                          gm.Horse_Get_In.get()}) {
        rides.push_back(b->get_component<platform::Button>());
    }
    Pointing_Hand& hand = SceneKit::pointing_hand(p.scene);
    // A ride's button, once the child stands where it comes up.
    SceneKit::hand_step(hand, StoredKeys::Hand_Ride, rides);
    Pointing_Hand::Step& step = hand.Steps.back();
    auto at_a_button = std::move(step.where);
    const std::vector<GameObject*> spots = ride_spots(p.scene);
    const std::array<GameObject*, 8> children = p.characters;
    // The park makes no cameras as it plays: its own are all there is to look through.
    std::vector<const platform::Camera*> cameras;
    for (const platform::Camera* c : p.scene.find_components<platform::Camera>()) cameras.push_back(c);
    std::vector<const GameObject*> in_front;  // while one shows, the child cannot walk
    for (const GameObject* panel : {p.pause_panel, p.fail_dialogue, p.time_up}) {
        if (panel != nullptr) in_front.push_back(panel);
    }
    // Before that, the way to the ride nearest the child walking.
    step.where = [at_a_button, spots, children, in_front, cameras]() -> std::optional<Rect> {
        if (std::optional<Rect> button = at_a_button()) return button;
        for (const GameObject* panel : in_front) {
            if (panel->active_in_hierarchy()) return std::nullopt;
        }
        const GameObject* walker = nullptr;
        for (const GameObject* child : children) {
            if (child != nullptr && child->active_in_hierarchy()) walker = child;
        }
        if (walker == nullptr || spots.empty()) return std::nullopt;  // on a ride, or nobody walks
        const GameObject* nearest = nullptr;
        float best = 0.0f;
        for (const GameObject* spot : spots) {
            const float d = platform::Vec3::distance(spot->transform().position(), walker->transform().position());
            if (nearest == nullptr || d < best) {
                nearest = spot;
                best = d;
            }
        }
        return seen(cameras, *nearest);
    };
}

}  // namespace

void build_play_help(PlayParts& p) {
    SceneKit::picture_buttons(p.scene, kPictures);
    // The first road ends at a ride in free play; the level road has its own pointers.
    if (!p.level_road) add_ride_step(p);
}
