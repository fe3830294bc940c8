#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Choice_Mark.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Vec3.h"
#include "platform/core/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

class AudioIM;
class Corner_Music;
class Pointing_Hand;

namespace platform {
class Button;
class Camera;
class Image;
class Material;
class Panel;
class Text;
}  // namespace platform

// Small helpers that every scene builder uses.
namespace SceneKit {

// "Script_Holder" with the scene's audio manager and its fourteen clips.
AudioIM& add_script_holder(platform::Scene& scene, platform::GameObject*& holder);
// Sets the audio manager's clip fields from the engine's clip bank.
void assign_clips(AudioIM& audio);
// The quiet screens' tune on the audio manager's music voice, carried on
// from the last of those screens (the fun corner, shop, wheel and map).
Corner_Music& add_corner_music(AudioIM& audio);

// A full-screen canvas root for the scene's widgets.
platform::GameObject& canvas(platform::Scene& scene, const std::string& name, int sort_order = 0);
platform::Panel& panel(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                       platform::Rect rect, platform::Color color);
// A panel shown in front of the screen, and the only thing that takes taps
// while it is up: the object so named sits at `card` and holds the card's
// contents; below them lie a full-screen dimmed "Backdrop", which swallows
// every tap outside the card, and the card's own plate, "Card". Showing,
// hiding and fading the named object does all three. It is modal (see
// platform::Panel): it takes taps from its first frame, however faint as it
// fades in, and none from the frame it starts to fade out.
platform::Panel& modal_panel(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                             platform::Rect card, platform::Color color);
platform::Button& button(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                         platform::Rect rect, const std::string& label, platform::Color color);
// The screen's way back, which the back key (Escape) presses too.
platform::Button& back_button(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                              platform::Rect rect, const std::string& label, platform::Color color);
// A dialogue's way out (close, OK, "no, stay", play on), which the back key presses too.
platform::GameObject& back_role(platform::GameObject& button);
// The picture a button shows beside its word, by the button's name.
struct ButtonPicture {
    std::string_view button;
    platform::ImageKind picture;
};
// Gives every button of the scene named in `pictures` its picture, so that
// a child who cannot read yet knows it.
void picture_buttons(platform::Scene& scene, std::span<const ButtonPicture> pictures);
platform::Text& text(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                     platform::Rect rect, const std::string& value, float font_size = 56.0f,
                     platform::Color color = {1, 1, 1, 1});
platform::Image& image(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                       platform::Rect rect, platform::Color color);

// The first run's helping hand, on a canvas of its own above the screen's
// (it takes no taps), hidden until it has something to show.
Pointing_Hand& pointing_hand(platform::Scene& scene);
// A step of the hand's road, stored under `key`: the hand points at the
// first of `buttons` a finger can reach, kept clear of it at its `largest`
// (the scale a pulse takes it to), and a press on any of them takes the step.
void hand_step(Pointing_Hand& hand, const std::string& key, const std::vector<platform::Button*>& buttons,
               float largest = 1.0f);

// The current choice among a panel's buttons, marked: build the frame first
// (it lies behind the buttons), then the buttons, then the mark with them.
platform::GameObject& choice_frame(platform::Scene& scene, platform::GameObject& parent);
Choice_Mark& choice_mark(platform::Scene& scene, platform::GameObject& parent, platform::GameObject& frame,
                         std::function<std::int32_t()> current, std::vector<Choice_Mark::Choice> choices);

// The full-screen "Loading_Image" a selection screen shows while its
// "Loading_Bar" fills, hidden until the screen's script shows it.
struct LoadingScreen {
    platform::GameObject& screen;
    platform::Image& bar;
};
LoadingScreen loading_screen(platform::Scene& scene, platform::GameObject& parent, const std::string& title,
                             float font_size);

// 3D content: a plain coloured material, a shape drawn with it, and a
// camera placed at `position` looking at `target`.
platform::Material& material(platform::Scene& scene, const std::string& name, platform::Color color);
platform::GameObject& solid(platform::Scene& scene, platform::GameObject* parent, const std::string& name,
                            platform::MeshShape shape, platform::Material& material, platform::Vec3 size,
                            platform::Vec3 local_position = {});
platform::Camera& camera(platform::Scene& scene, const std::string& name, platform::Vec3 position,
                         platform::Vec3 target);

// Cheerful palette shared by the screens.
namespace colours {
inline constexpr platform::Color sky = platform::Color::rgb(120, 200, 255);
inline constexpr platform::Color grass = platform::Color::rgb(110, 200, 90);
inline constexpr platform::Color orange = platform::Color::rgb(255, 150, 40);
inline constexpr platform::Color pink = platform::Color::rgb(255, 100, 170);
inline constexpr platform::Color green = platform::Color::rgb(70, 190, 90);
inline constexpr platform::Color blue = platform::Color::rgb(60, 130, 240);
inline constexpr platform::Color yellow = platform::Color::rgb(255, 210, 50);
inline constexpr platform::Color red = platform::Color::rgb(235, 70, 60);
inline constexpr platform::Color purple = platform::Color::rgb(150, 90, 220);
inline constexpr platform::Color white = platform::Color::rgb(255, 255, 255);
inline constexpr platform::Color dark = platform::Color::rgb(40, 40, 70, 0.85f);
// The plate of a panel shown in front: opaque, so that a panel opened over
// another one hides it.
inline constexpr platform::Color card = platform::Color::rgb(45, 45, 80);
// The frame around the choice in force.
inline constexpr platform::Color chosen = platform::Color::rgb(255, 245, 150);
// The dimmed screen behind a panel shown in front.
inline constexpr platform::Color backdrop = platform::Color::rgb(15, 15, 40, 0.6f);
// Nothing drawn: a spot that only holds what is put on it.
inline constexpr platform::Color clear = platform::Color::rgb(255, 255, 255, 0.0f);
}  // namespace colours

}  // namespace SceneKit
