/*
 * Builds three small scenes whose components and button callbacks write plain log lines, so that
 * what a run did can be read back as text. The Probe component turns input, pedal and application
 * events into such lines; it keeps last frame's axis and pedal state and logs those two on a
 * change. Most buttons log a text of their own, so a click is known by its line. The callbacks
 * hold the engine and the audio component by reference, so both must outlive the buttons. The
 * builders are reached through the list returned at the end.
 */
#include "ProbeScene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "audio/AudioIM.h"
#include "gameplay/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/movement/HoldButton.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::Key;
using platform::Scene;

// Prints as few digits as the value needs, six at most: 1.0f gives "1" and 0.5f gives "0.5", so
// log lines can be compared as text.
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Logs what the frame loop hands the scene, with the frame it came in.
class Probe : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    // Reading "Pre" here shows in the log what the store held by the time the scene woke.
    void awake() override { log("awake Pre=" + std::to_string(engine().store().get_int("Pre"))); }
    // Needs an AudioIM on the same object; build_probe adds it to the holder before this
    // component.
    void start() override { game_object().get_component<AudioIM>()->playMusic(-1); }
    void update() override {
        const auto frame = std::to_string(engine().time().frame_count());
        const auto& input = engine().input();
        for (auto [key, name] : {std::pair{Key::A, "A"}, std::pair{Key::Space, "SPACE"}}) {
            if (input.get_key_down(key)) log(std::string(name) + " down " + frame);
            if (input.get_key_up(key)) log(std::string(name) + " up " + frame);
        }
        const float h = input.get_axis("Horizontal");
        const float v = input.get_axis("Vertical");
        // Both axes start at 0, so a stick at rest logs nothing. A move of the horizontal axis
        // from 0 to 0.5 in frame 7 logs "axis 0.5 0 7" once, and holding it there adds no line.
        if (h != h_ || v != v_) log("axis " + number(h) + " " + number(v) + " " + frame);
        h_ = h;
        v_ = v;
        // The null check lets the component run in a scene that sets no pedal.
        if (pedal != nullptr && pedal->held() != pedal_held_) {
            pedal_held_ = pedal->held();
            log(std::string(pedal_held_ ? "pedal down " : "pedal up ") + frame);
        }
    }
    void on_application_pause(bool paused) override { log(paused ? "paused 1" : "paused 0"); }
    void on_application_quit() override { log("quit heard"); }

    // Not owned. build_probe sets it after adding this component, because the pedal is made later.
    platform::HoldButton* pedal = nullptr;

private:
    void log(const std::string& text) { engine().log().plain(text); }
    float h_ = 0;
    float v_ = 0;
    bool pedal_held_ = false;
};

// Stands in for physics: notes each teleport it is told about.
class TeleportNotes : public platform::SceneSystem {
public:
    explicit TeleportNotes(platform::Engine& engine) : engine_(engine) {}
    // Nothing is simulated, so no body moves through a physics step in this scene.
    void fixed_step(float) override {}
    void on_teleported(GameObject& object) override { engine_.log().plain("teleported " + object.name()); }

private:
    platform::Engine& engine_;
};

// A steady sample value at 22050 samples a second: 0.1 seconds makes 2205 samples, 1.0 makes
// 22050.
platform::AudioClipPtr clip(const char* name, double seconds) {
    const auto length = static_cast<std::size_t>(seconds * 22050);
    return std::make_shared<platform::AudioClip>(name, std::vector<std::int16_t>(length, 8192));
}

// Buttons side by side along the top of the canvas, each in its own slot,
// where a tap reaches it.
platform::Button& button(Scene& scene, GameObject* parent, const char* name, int slot, std::function<void()> on_click) {
    // The step of 210 leaves a gap of 10 between buttons 200 wide: slot 3 covers x 630 to 830,
    // while slot 10 starts at 2100.
    const platform::Rect rect{static_cast<float>(slot) * 210.0f, 20, 200, 120};
    auto& b = scene.create(name, parent).add_component<platform::Button>(rect);
    b.add_listener(std::move(on_click));
    return b;
}

void build_probe(Scene& scene) {
    platform::Engine& engine = scene.engine();
    scene.set_physics(std::make_unique<TeleportNotes>(engine));
    // Makes a click callback that logs one text. It keeps the pointer and not a copy, so the text
    // must outlive the button, as string literals do.
    auto log = [&engine](const char* text) { return [&engine, text] { engine.log().plain(text); }; };

    GameObject& holder = scene.create("Script_Holder");
    AudioIM& audio = holder.add_component<AudioIM>();
    audio.bgMusic = clip("music", 1.0);
    audio.buttonClick = clip("click", 0.1);
    Probe& probe = holder.add_component<Probe>();

    GameObject& root = scene.create("Root");
    root.add_component<platform::Panel>();
    GameObject& panel_a = scene.create("Panel_A", &root);
    // One click touches the log, the analytics, both kinds of ad and the URL opener. Native_Spot
    // may be made after this, since its path is used when the click comes.
    button(scene, &panel_a, "Button_Ok", 0, [&engine] {
        engine.log().plain("clicked A");
        engine.analytics().record("ok_pressed");
        engine.ads().show_banner(3);
        engine.ads().show_native("Root/Native_Spot", 2);
        engine.open_url("https://funpark.example/a");
    });
    // Where the native ad goes, below the buttons.
    scene.create("Native_Spot", &root).add_component<platform::Panel>(platform::Rect{0, 700, 600, 300});
    // Shares the name Button_Ok with the button in Panel_A, so the parent or the logged text has
    // to tell the two apart.
    GameObject& panel_b = scene.create("Panel_B", &root);
    button(scene, &panel_b, "Button_Ok", 1, log("clicked B"));
    scene.create("Label", &root).add_component<platform::Text>(platform::Rect{}, "Hello \"park\"");
    scene.create("Bar", &root).add_component<platform::Image>().set_fill_amount(0.5f);
    // Just short of 1: rounding to five places would make it read as full.
    scene.create("Almost_Full", &root).add_component<platform::Image>().set_fill_amount(0.999999344f);
    // The listener is attached all the same, so a press that got through would show as "clicked
    // disabled".
    button(scene, &root, "Disabled_Button", 2, log("clicked disabled")).interactable = false;
    button(scene, &root, "Click_Button", 3, [&audio] { audio.playButtonClickSound(); });
    button(scene, &root, "Logger", 4, [&engine] {
        engine.log().plain("ab");
        engine.log().plain("a*");
        engine.log().error("boom");
        engine.log().plain("after boom");
    });
    button(scene, &root, "Quitter", 5, [&engine] { engine.quit(); }).label = "Leave";
    // Slot 7 covers x 1470 to 1670 and y 20 to 140, which lies wholly inside the Curtain made next
    // (x 1400 to 1700, y 0 to 300).
    button(scene, &root, "Covered_Button", 7, log("clicked covered"));
    scene.create("Curtain", &root)
        .add_component<platform::Panel>(platform::Rect{1400, 0, 300, 300}, platform::Color{0, 0, 0, 1});
    button(scene, &root, "Far_Button", 10, log("clicked far"));
    // Slot 8 starts at x 1680, 20 units inside the Curtain's right edge, but its middle at 1780 is
    // clear of it.
    button(scene, &root, "Back", 8, log("went back")).role = platform::ButtonRole::Back;
    // The controls a finger holds, and a half-faded panel, along the bottom.
    scene.create("Stick", &root).add_component<platform::Joystick>(platform::Rect{1400, 600, 300, 300});
    probe.pedal = &scene.create("Pedal", &root).add_component<platform::HoldButton>(platform::Rect{100, 700, 200, 200});
    scene.create("Fader", &root)
        .add_component<platform::Panel>(platform::Rect{900, 950, 100, 100}, platform::Color{1, 1, 1, 0.02f})
        .set_opacity(0.25f);
    scene.create("Hidden_Label", &root).add_component<platform::Text>(platform::Rect{}, "hidden").enabled = false;

    GameObject& hidden = scene.create("Hidden");
    button(scene, &hidden, "Inner_Button", 6, log("clicked inner"));
    // Switches off the parent alone; Inner_Button keeps its own settings, unlike Hidden_Label,
    // whose component is disabled directly.
    hidden.set_active(false);

    GameObject& base = scene.create("Base");
    base.transform().set_local_position({10, 0, 0});
    GameObject& mover = scene.create("Mover", &base);
    // Relative to Base, which sits at x 10, so the two offsets add up to (11, 2, 3).
    mover.transform().set_local_position({1, 2, 3});
    mover.transform().set_local_scale({2, 2, 2});
    mover.add_component<platform::Animator>().set_bool("Walk", true);
    auto& body = mover.add_component<platform::Rigidbody>(2.0f);
    body.is_kinematic = true;
    body.set_constraints(platform::RigidbodyConstraints::FreezeRotation);
    scene.create("Spinner").transform().set_local_euler({0, 90, 0});
    GameObject& target = scene.create("Target");
    target.transform().set_local_position({-4, 0.5f, 7});
    target.set_tag("Player");
}

// No other scene in the list has an object of this name, so finding it tells that this scene is
// loaded.
void build_other(Scene& scene) { scene.create("Only_Here"); }

// Wires the timer's references by hand. They are filled in after the component is added, so they
// are complete once this builder returns.
void build_timed(Scene& scene) {
    GameObject& holder = scene.create("Timer");
    MainScript& timer = holder.add_component<MainScript>();
    timer.ChotaCar = scene.create("ChotaCar");
    timer.TimeText = scene.create("TimeText").add_component<platform::Text>(platform::Rect{}, "");
    timer.pause_Button = scene.create("pause_Button");
    timer.Time_Up = scene.create("Time_Up");
}

}  // namespace

std::vector<platform::SceneDefinition> probe_build_list() {
    return {
        {{"Probe", "Probe_Alias"}, build_probe},
        {{"Other"}, build_other},
        {{"Timed"}, build_timed},
    };
}
