// The prize wheel: eight bright slices around a hub, a pointer on top. Each
// slice is a prize the child keeps: coins, or an item of the shop.
// Ads hang on: "Spin_Wheel_Canvas" (a banner under the wheel).
#include <array>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "frontend/Scene_Link.h"
#include "frontend/Spin_Wheel.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Vec3;
using namespace SceneKit;

// One table of slices drives both the picture and the prizes: a single loop places a coloured
// shape on the wheel and adds the matching record to the Spin_Wheel component, so the two share an
// index. That component also gets the wheel object and the two texts, and the Spin button calls
// it. Leaving goes through a separate Scene_Link.
struct Slice {
    const char* prize;
    std::int32_t coins;
    const char* item;  // the shop's ownership key, or empty for coins
    Color color;
};
// Table order is the order around the wheel. The item keys must agree with the shop's tables,
// where "Gun2" is the teddy bear at index 2.
constexpr std::array<Slice, 8> kSlices = {{
    {"50 coins", 50, "", colours::pink},
    {"Pinwheel", 0, "Gun1", colours::red},
    {"100 coins", 100, "", colours::yellow},
    {"Bumper car", 0, "Car1", colours::green},
    {"25 coins", 25, "", colours::purple},
    {"Teddy bear", 0, "Gun2", colours::blue},
    {"200 coins", 200, "", colours::orange},
    {"Jeep", 0, "Car2", colours::sky},
}};

// The camera's height and the post's length repeat this 2.2 as plain numbers, so they must be
// changed along with it.
constexpr Vec3 kWheelCentre{0, 2.2f, 0};
// Neighbouring slices are centred about 0.92 apart at this radius and are 1.4 wide, so they
// overlap into a closed ring.
constexpr float kSliceRadius = 1.2f;

}  // namespace

void build_spin_wheel_scene(platform::Scene& scene) {
    camera(scene, "Main Camera", {0, 2.2f, -6.0f}, kWheelCentre);
    GameObject* holder = nullptr;
    add_corner_music(add_script_holder(scene, holder));
    Spin_Wheel& spinner = scene.create("Spin_Wheel").add_component<Spin_Wheel>();
    Scene_Link& link = scene.create("Scene_Link").add_component<Scene_Link>();

    solid(scene, nullptr, "Post", MeshShape::Cylinder, material(scene, "Post", colours::white), {0.3f, 2.2f, 0.3f},
          {0, 1.1f, 0.3f});
    // The wheel turns about its own z axis; its face looks at the camera.
    GameObject& wheel = scene.create("Wheel");
    // The hub and slices are children of this object and turn with it; the post and pointer have
    // no parent and stay still.
    wheel.transform().set_local_position(kWheelCentre);
    GameObject& hub = solid(scene, &wheel, "Hub", MeshShape::Cylinder, material(scene, "Hub", colours::white),
                            {0.6f, 0.4f, 0.6f});
    hub.transform().set_local_euler({90, 0, 0});
    for (std::size_t i = 0; i < kSlices.size(); ++i) {
        // Slice 0 is at the top; slice 2 gets a quarter turn, which puts it at (1.2, 0), on the
        // right.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(kSlices.size());
        // Clockwise from the top as the camera sees it.
        solid(scene, &wheel, "Slice" + std::to_string(i), MeshShape::Sphere,
              material(scene, "Slice" + std::to_string(i), kSlices[i].color), {1.4f, 1.4f, 0.3f},
              {kSliceRadius * std::sin(a), kSliceRadius * std::cos(a), 0});
        spinner.Prizes.push_back({kSlices[i].prize, kSlices[i].coins, kSlices[i].item});
    }
    // The slices reach 1.9 from the centre, up to 4.1; the cone, centred at 4.5 and 0.6 tall, ends
    // just above them at 4.2.
    GameObject& pointer = solid(scene, nullptr, "Pointer", MeshShape::Cone, material(scene, "Pointer", colours::red),
                                {0.4f, 0.6f, 0.4f}, {0, kWheelCentre.y + 2.3f, -0.3f});
    pointer.transform().set_local_euler({180, 0, 0});
    spinner.Wheel = wheel;

    GameObject& ui = canvas(scene, "Spin_Wheel_Canvas");
    text(scene, ui, "Title", {1300, 250, 560, 130}, "Prize wheel", 90.0f, colours::white);
    spinner.Prize_Text = text(scene, ui, "Prize_Text", {1260, 400, 620, 260}, "Spin me!", 80.0f, colours::yellow);
    spinner.Prize_Note = text(scene, ui, "Prize_Note", {1260, 660, 620, 140}, "", 52.0f, colours::white);
    button(scene, ui, "Spin_Pressed", {710, 880, 500, 170}, "Spin", colours::green).add_listener([&spinner] {
        spinner.Spin_Pressed();
    });
    const std::string back = SceneNames::SuperMain;
    back_button(scene, ui, "Open" + back, {60, 30, 280, 150}, "Back", colours::red).add_listener([&link, back] {
        link.Open(back);
    });
    // "OpenSuperMain" is spelled out here but put together from SceneNames::SuperMain above, so
    // the two must be kept in step.
    constexpr ButtonPicture kPictures[] = {{"Spin_Pressed", platform::ImageKind::Wheel},
                                           {"OpenSuperMain", platform::ImageKind::Back}};
    picture_buttons(scene, kPictures);
}
