/*
 * Makes the pieces the scenes are put together from: canvases, panels, buttons, texts, pictures,
 * solids, cameras and the holder of the sounds. The builders mostly create a named object in the
 * scene, put one component on it, set its first values and hand back a reference for the caller to
 * finish. Bigger pieces, such as the modal panel, the loading screen and the pointing hand, are
 * made from the small ones. Order matters in places: a parent comes before its children, and what
 * must lie behind is made before what lies over it.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "audio/AudioIM.h"
#include "audio/Corner_Music.h"
#include "frontend/Pointing_Hand.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TapTarget.h"
#include "platform/ui/Text.h"

namespace SceneKit {

// Each clip is looked up by name in the current engine's bank, so an engine must be running before
// this is called.
void assign_clips(AudioIM& audio) {
    const platform::ClipBank& bank = platform::Engine::current().clips();
    audio.bgMusic = bank.get("bgMusic");
    audio.bgWater = bank.get("bgWater");
    audio.bghooting = bank.get("bghooting");
    audio.buttonClick = bank.get("buttonClick");
    audio.horn = bank.get("horn");
    audio.Failed = bank.get("Failed");
    audio.Complete = bank.get("Complete");
    audio.woodenclip = bank.get("woodenclip");
    audio.StreetLightsClip = bank.get("StreetLightsClip");
    audio.BarrelClip = bank.get("BarrelClip");
    audio.MetalFenceClip = bank.get("MetalFenceClip");
    audio.MailBoxClip = bank.get("MailBoxClip");
    audio.BrickWallCollisionClip = bank.get("BrickWallCollisionClip");
    audio.Loading_Sound = bank.get("Loading_Sound");
}

// The caller's pointer is only written, never read, so it may come in null; it leaves pointing at
// the new object that carries the sounds.
AudioIM& add_script_holder(platform::Scene& scene, platform::GameObject*& holder) {
    holder = &scene.create("Script_Holder");
    AudioIM& audio = holder->add_component<AudioIM>();
    assign_clips(audio);
    return audio;
}

// Call this after add_script_holder: assign_clips also writes bgMusic, and running it later would
// put the ordinary music back over the corner tune.
Corner_Music& add_corner_music(AudioIM& audio) {
    audio.bgMusic = platform::Engine::current().clips().get("Corner_Tune");
    Corner_Music& music = audio.game_object().add_component<Corner_Music>();
    music.Audio = audio;
    return music;
}

// Canvases with a higher sort_order lie over lower ones: the park uses 1 for the game, 2 for the
// car controls and 5 for the dialogues.
platform::GameObject& canvas(platform::Scene& scene, const std::string& name, int sort_order) {
    platform::GameObject& obj = scene.create(name);
    obj.add_component<platform::Canvas>(sort_order);
    return obj;
}

platform::Panel& panel(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                       platform::Rect rect, platform::Color color) {
    return scene.create(name, &parent).add_component<platform::Panel>(rect, color);
}

// The returned holder is see-through and has the card's place and size, so callers lay out
// children from the card's corner. The backdrop and the card are its first children, which keeps
// later buttons and texts in front of them. For a card at 360, 140 the backdrop starts at -360,
// -140, which is 0, 0 on the canvas.
platform::Panel& modal_panel(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                             platform::Rect card, platform::Color color) {
    platform::Panel& holder = panel(scene, parent, name, card, colours::clear);
    holder.modal = true;
    platform::GameObject& obj = holder.game_object();
    // Relative to the card, so that it covers the canvas from its corner.
    panel(scene, obj, "Backdrop", {-card.x, -card.y, platform::kCanvasWidth, platform::kCanvasHeight},
          colours::backdrop);
    panel(scene, obj, "Card", {0, 0, card.w, card.h}, color);
    return holder;
}

Pointing_Hand& pointing_hand(platform::Scene& scene) {
    // Above every other canvas, dialogues included.
    platform::GameObject& root = canvas(scene, "Hand_Canvas", 50);
    // The component sits on the canvas, which stays active; only the picture is switched off at
    // the start.
    Pointing_Hand& hand = root.add_component<Pointing_Hand>();
    platform::Image& picture = image(scene, root, "Pointing_Hand", {0, 0, Pointing_Hand::kSize, Pointing_Hand::kSize},
                                     colours::blue);
    picture.kind = platform::ImageKind::HandUp;
    picture.game_object().set_active(false);
    hand.Hand = picture;
    return hand;
}

// Steps are kept in the order of the calls. The buttons are tried in the order given each time the
// step's place is asked for, and the first one without a tap problem is used; with none, or an
// empty list, there is no place to point at. The step keeps pointers to the buttons and a
// reference to the scene, so both must live as long as the hand.
void hand_step(Pointing_Hand& hand, const std::string& key, const std::vector<platform::Button*>& buttons,
               float largest) {
    const platform::Scene& scene = hand.scene();
    hand.Steps.push_back({key, [&scene, buttons, largest]() -> std::optional<platform::Rect> {
        for (const platform::Button* b : buttons) {
            const platform::TapTarget t = platform::TapTarget::of(scene, b->game_object());
            if (!t.problem.empty()) continue;
            // The button's present scale is divided out and the largest one put in: largest 1.2 at
            // scale 0.8 gives 1.5. The x scale serves for both width and height. The floor of 0.01
            // prevents a division by zero while a button is shrunk to nothing.
            const float grow = largest / std::max(0.01f, b->game_object().transform().local_scale().x);
            const float w = t.rect.w * grow;
            const float h = t.rect.h * grow;
            // The target's x and y are its centre, while a Rect starts at its corner: centre 500,
            // 300 with size 200 by 100 gives corner 400, 250.
            return platform::Rect{t.x - w * 0.5f, t.y - h * 0.5f, w, h};
        }
        return std::nullopt;
    }});
    // Taken after the push, so the first step gets 0. A tap on any button of the step reports it,
    // not just on the one pointed at.
    const std::size_t index = hand.Steps.size() - 1;
    for (platform::Button* b : buttons) b->add_listener([&hand, index] { hand.step_taken(index); });
}

// Make the frame before the choice buttons, so that it lies behind them. Its rectangle is empty
// here; choice_mark hands it to the component that marks the choice.
platform::GameObject& choice_frame(platform::Scene& scene, platform::GameObject& parent) {
    platform::Panel& frame = panel(scene, parent, "Chosen_Frame", {}, colours::chosen);
    frame.corner_radius = 34.0f;
    return frame.game_object();
}

// Call this after the choice buttons are made, so that the tick lies over them. The current
// function is stored and called later, so whatever it captures must outlive the mark.
Choice_Mark& choice_mark(platform::Scene& scene, platform::GameObject& parent, platform::GameObject& frame,
                         std::function<std::int32_t()> current, std::vector<Choice_Mark::Choice> choices) {
    platform::Image& tick = image(scene, parent, "Chosen_Tick", {0, 0, 84, 84}, colours::green);
    // Half of the 84 side, which makes the square a circle.
    tick.corner_radius = 42.0f;
    text(scene, tick.game_object(), "Tick", {0, 0, 84, 84}, "\u2713", 60.0f, colours::white);
    Choice_Mark& mark = parent.add_component<Choice_Mark>();
    mark.current = std::move(current);
    mark.choices = std::move(choices);
    mark.Frame = frame;
    mark.Tick = tick.game_object();
    return mark;
}

platform::Button& button(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                         platform::Rect rect, const std::string& label, platform::Color color) {
    platform::Button& b = scene.create(name, &parent).add_component<platform::Button>(rect, color);
    b.label = label;
    return b;
}

platform::Button& back_button(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                              platform::Rect rect, const std::string& label, platform::Color color) {
    platform::Button& b = button(scene, parent, name, rect, label, color);
    b.role = platform::ButtonRole::Back;
    return b;
}

// The object must already carry a Button. It is returned so that the call can wrap the making of a
// button inside an assignment.
platform::GameObject& back_role(platform::GameObject& button) {
    button.get_component<platform::Button>()->role = platform::ButtonRole::Back;
    return button;
}

// Works on the buttons that exist now, so call it once they are made. Names are compared exactly;
// buttons sharing a name all get the picture, and if two rows name the same button the later row
// wins.
void picture_buttons(platform::Scene& scene, std::span<const ButtonPicture> pictures) {
    for (platform::Button* b : scene.find_components<platform::Button>()) {
        for (const ButtonPicture& row : pictures) {
            if (b->game_object().name() == row.button) b->picture = row.picture;
        }
    }
}

platform::Text& text(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                     platform::Rect rect, const std::string& value, float font_size, platform::Color color) {
    return scene.create(name, &parent).add_component<platform::Text>(rect, value, font_size, color);
}

platform::Image& image(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                       platform::Rect rect, platform::Color color) {
    return scene.create(name, &parent).add_component<platform::Image>(rect, color);
}

// The bar has the same rectangle as its dark back and is made after it, so the back shows only
// where the bar is not filled. The screen is returned switched off, and the caller turns it on
// when the wait begins.
LoadingScreen loading_screen(platform::Scene& scene, platform::GameObject& parent, const std::string& title,
                             float font_size) {
    platform::GameObject& screen =
        panel(scene, parent, "Loading_Image", {0, 0, 1920, 1080}, colours::purple).game_object();
    text(scene, screen, "Title", {460, 360, 1000, 140}, title, font_size);
    panel(scene, screen, "Loading_Bar_Back", {360, 600, 1200, 80}, colours::dark);
    platform::Image& bar = image(scene, screen, "Loading_Bar", {360, 600, 1200, 80}, colours::yellow);
    bar.filled = true;
    screen.set_active(false);
    return {screen, bar};
}

platform::Material& material(platform::Scene& scene, const std::string& name, platform::Color color) {
    platform::Material& m = scene.create_material(name);
    m.properties().color = color;
    return m;
}

// A null parent puts the object at the top of the scene, where the local position is also the
// world position.
platform::GameObject& solid(platform::Scene& scene, platform::GameObject* parent, const std::string& name,
                            platform::MeshShape shape, platform::Material& material, platform::Vec3 size,
                            platform::Vec3 local_position) {
    platform::GameObject& obj = scene.create(name, parent);
    obj.transform().set_local_position(local_position);
    obj.add_component<platform::MeshRenderer>(shape, &material, size);
    return obj;
}

platform::Camera& camera(platform::Scene& scene, const std::string& name, platform::Vec3 position,
                         platform::Vec3 target) {
    platform::GameObject& obj = scene.create(name);
    obj.transform().set_local_position(position);
    // The view direction is target minus position: from 0, 1.8, -5 to 0, 1.2, 0 it is 0, -0.6, 5,
    // ahead and slightly down. The two points must differ, or there is no direction to look in.
    obj.transform().set_local_rotation(platform::Quat::look_rotation(target - position));
    return obj.add_component<platform::Camera>();
}

}  // namespace SceneKit
