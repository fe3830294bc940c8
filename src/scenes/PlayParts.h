#pragma once

// What the park's builders share: the record of what each has made, so that
// a later one can point at it, and small helpers for the pieces of the park.
// PlayScene.cpp runs the builders in order and links the rest.

#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Vec3.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class AudioIM;
class Buttons_IM;
class Controls_Choose_Script;
class Game_Play_IM;
class Lift_Up_Taker;
class MainScript;
namespace platform {
class CarControls;
class Text;
}  // namespace platform

struct PlayParts {
    platform::Scene& scene;
    bool level_road = false;  // "Game_Play_Scene": the level's time limit applies

    Game_Play_IM* gm = nullptr;
    AudioIM* audio = nullptr;

    // The park's own materials, which the play modes recolour.
    platform::Material* grass = nullptr;
    platform::Material* path = nullptr;
    platform::Material* leaves = nullptr;
    platform::Material* trunk = nullptr;
    platform::Material* hedge = nullptr;
    platform::Material* roof = nullptr;
    platform::Material* wall = nullptr;
    platform::Material* water = nullptr;
    platform::Material* metal = nullptr;
    platform::Material* road = nullptr;
    // The rides' light bulbs: pale by day, glowing at night.
    platform::Material* bulb_warm = nullptr;
    platform::Material* bulb_red = nullptr;

    // Scenery sectors, hidden by the character when it starts.
    platform::GameObject* right_env = nullptr;
    platform::GameObject* left_env = nullptr;
    platform::GameObject* upper_env = nullptr;
    platform::GameObject* lower_env = nullptr;

    // Where each zone's landmark stands, over it: the beacon's place.
    platform::GameObject* circus_place = nullptr;
    platform::GameObject* village_place = nullptr;
    platform::GameObject* gate_place = nullptr;
    platform::GameObject* wheel_place = nullptr;

    std::array<platform::GameObject*, 8> characters{};
    std::array<platform::GameObject*, 8> cameras{};
    platform::Vec3 spawn{0, 0, -12};

    Lift_Up_Taker* lift = nullptr;
    platform::GameObject* pool_trigger = nullptr;
    platform::GameObject* car = nullptr;
    // The rings round the rides' boarding areas: car, flying swing, pendulum swing, horses.
    std::vector<platform::GameObject*> ride_rings;

    // On-screen pieces the park's components point at.
    platform::GameObject* game_canvas = nullptr;
    platform::GameObject* joystick = nullptr;
    platform::GameObject* pause_button = nullptr;
    platform::Text* time_text = nullptr;      // the level road only
    platform::GameObject* time_up = nullptr;  // the level road only
    platform::GameObject* pause_panel = nullptr;
    platform::GameObject* fail_dialogue = nullptr;
    platform::GameObject* add_panel = nullptr;
    platform::Text* appreciation_text = nullptr;
    platform::GameObject* car_controls_canvas = nullptr;
    platform::CarControls* car_controls = nullptr;

    // A material of this scene, made once per name.
    platform::Material& material(const std::string& name, platform::Color color,
                                 platform::TextureKind texture = platform::TextureKind::None);
    // One plain paint per colour ("Paint_RRGGBB"), shared by every part of
    // the park in that colour: its small pieces are then drawn in one go.
    platform::Material& paint(platform::Color color);

    // A visible piece: mesh only, or mesh plus a solid collider of the same box.
    platform::GameObject& shape(const std::string& name, platform::GameObject* parent, platform::MeshShape mesh,
                                platform::Vec3 position, platform::Vec3 size, platform::Material& mat);
    platform::GameObject& block(const std::string& name, platform::GameObject* parent, platform::Vec3 position,
                                platform::Vec3 size, platform::Material& mat);
    // A trigger area standing on the ground at `position`, `size` tall from there.
    platform::GameObject& trigger(const std::string& name, const std::string& tag, platform::GameObject* parent,
                                  platform::Vec3 position, platform::Vec3 size);
    // An empty marker (put-back points, starting points).
    platform::GameObject& point(const std::string& name, platform::GameObject* parent, platform::Vec3 position);
    // A camera looking from `position` toward `target` (world points).
    platform::GameObject& camera(const std::string& name, platform::GameObject* parent, platform::Vec3 position,
                                 platform::Vec3 target, float depth);
};

// Builders, in the order the park is put together.
void build_play_looks(PlayParts& parts);       // materials, mode sets, skies, snowfall
void build_play_grounds(PlayParts& parts);     // ground, paths, sectors, zones, edges, road
void build_play_props(PlayParts& parts);       // propellers, fans, wheel, fountains
void build_play_ui(PlayParts& parts);          // canvases, panels, buttons
void build_play_characters(PlayParts& parts);  // the eight children and their cameras
void build_play_rides(PlayParts& parts);       // car, both swings, horse ride
void build_play_lift(PlayParts& parts);        // the tower, its lift and doors
void build_play_slides(PlayParts& parts);      // three slides, their dummies, the pool
void build_play_sounds(PlayParts& parts);      // engine, creaks, gallop: after the rides
void build_play_missions(PlayParts& parts);    // missions, coins, the checklist and the win (last)
void build_play_break(PlayParts& parts);       // the play-time clock and its two minutes' note
void build_play_help(PlayParts& parts);        // buttons' pictures, the first run's hand (after all)

// Restart, home and next level on an end-of-level panel (PlaySceneUi.cpp).
void end_of_level_buttons(PlayParts& parts, platform::GameObject& panel, Buttons_IM& buttons);

// Where the lift tower, its platform, the slides and the pool stand: the lift
// and slide builders must agree on them.
namespace PlayLayout {
inline constexpr float kTowerX = -20.0f;
inline constexpr float kTowerFrontZ = 8.0f;  // the lower doors
inline constexpr float kTowerBackZ = 12.0f;  // the upper doors
inline constexpr float kTopY = 12.0f;        // cabin's local Y at the top stop
inline constexpr float kFloorTop = 0.05f;    // cabin floor surface over its origin
inline constexpr float kPlatformEndZ = 20.0f;
inline constexpr float kSlideDegrees = 30.0f;
inline constexpr float kPoolZ = 47.0f;  // centre of the pool
inline constexpr float kPoolWidth = 18.0f;
inline constexpr float kPoolDepth = 16.0f;
}  // namespace PlayLayout
