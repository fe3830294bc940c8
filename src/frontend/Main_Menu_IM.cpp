/*
 * Runs the main menu: its buttons, the quality, sound and exit panels, and the way on to the next
 * scenes. Start copies the stored settings into Singleton_Cls; the handlers then change that copy
 * and the engine, and a pause or quit writes the copy back to the store. Play slides four buttons
 * away and brings up the mode choice, and Backbtn undoes this through the homes and tweens kept in
 * slid_. Waits and fades run as sequences and tweens, so the handlers return at once.
 */
#include "frontend/Main_Menu_IM.h"

#include <string>

#include "audio/AudioIM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "services/CustomAnalytics.h"
#include "services/ZelvoAds.h"
#include "state/SceneNames.h"
#include "state/Settings.h"
#include "state/Singleton_Cls.h"
#include "state/StoredKeys.h"

namespace {

constexpr float kPulseScale = 1.4f;
constexpr double kPulseSeconds = 0.5;
constexpr double kSlideSeconds = 2.0;
// Also the time Delay() waits before it hides a panel, so that the fade and the wait end together.
constexpr double kPanelFadeSeconds = 1.0;

}  // namespace

// Taken as the scene loads as well, so that a tap that arrives before the
// scene's first frame still finds the scene's sounds.
void Main_Menu_IM::awake() { audio_Obj = scene().find("Script_Holder")->get_component<AudioIM>(); }

void Main_Menu_IM::start() {
    audio_Obj = scene().find("Script_Holder")->get_component<AudioIM>();
    audio_Obj->playMusic(-1);
    // Set outright, whatever scale was in force before the menu loaded.
    engine().time().set_time_scale(1.0f);
    Exit_Panel->set_active(false);
    pulse(*Play_Button);
    pulse(*No_Button);
    platform::KeyValueStore& store = engine().store();
    // The singleton must hold the stored values before a pause or quit can come, since
    // save_settings() writes from it: without this copy, leaving before a choice was made could
    // overwrite the player's settings.
    Singleton_Cls::Instance()->Sound_Mode = store.get_int(StoredKeys::Sound_Value);
    Singleton_Cls::Instance()->quality_Integer = store.get_int(StoredKeys::Quality_Integer);
    platform::log_plain("Main Menu  Start Quality_Integer" + std::to_string(Singleton_Cls::Instance()->quality_Integer));
    platform::log_plain("Main Menu  Start Sound_Value" + std::to_string(Singleton_Cls::Instance()->Sound_Mode));
    Quality_Panel->set_active(false);
    Sound_Panel->set_active(false);
    Settings::apply_quality();
    Settings::apply_sound_mode();
}

void Main_Menu_IM::Play_Button_Pressed() {
    CustomAnalytics::logLevelStarted("MainMenu", "_Play");
    click();
    ModeSelection->set_active(true);
    MainMenu->set_active(false);
    // Each button keeps its own slot in slid_ from one play to the next. A slot remembers the
    // first button given to it and that button's home, so swapping slots would send a button to
    // another's place.
    slide(slid_[0], *Play_Button, platform::TweenProperty::LocalY, 898.0f);
    slide(slid_[1], *Rate_Us_Button, platform::TweenProperty::LocalX, -1361.0f);
    slide(slid_[2], *More_Game_Button, platform::TweenProperty::LocalY, -31.0f);
    slide(slid_[3], *Privacy_Button, platform::TweenProperty::LocalX, -1000.0f);
    pulse(*Quit_Button);
    pulse(*Quality_Button);
    pulse(*Sound_Button);
}

void Main_Menu_IM::Rate_Us_Pressed() {
    CustomAnalytics::logLevelStarted("MainMenu", "_Rate");
    // The ads object may be absent; the tap then just logs and clicks.
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->RateUs();
    click();
}

void Main_Menu_IM::More_Games_Pressed() {
    CustomAnalytics::logLevelStarted("MainMenu", "_More");
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->MoreApps();
    click();
}

void Main_Menu_IM::Privacy_Policy_Pressed() {
    click();
    privacy_policy_Panel->set_active(true);
}

void Main_Menu_IM::Cross_Pressed() {
    click();
    privacy_policy_Panel->set_active(false);
}

void Main_Menu_IM::Quality_Button_Pressed() { open_panel(*Quality_Panel); }
void Main_Menu_IM::Sound_Button_Pressed() { open_panel(*Sound_Panel); }

void Main_Menu_IM::Worst() { apply_quality_level(0); }
void Main_Menu_IM::Low() { apply_quality_level(1); }
void Main_Menu_IM::Average() { apply_quality_level(2); }
void Main_Menu_IM::Good() { apply_quality_level(3); }
void Main_Menu_IM::Beautiful() { apply_quality_level(4); }
void Main_Menu_IM::Fantastic() { apply_quality_level(5); }

// One handler serves both the quality and the sound panel: Delay() looks at which is up and fades
// that one out.
void Main_Menu_IM::Ok_Pressed() {
    click();
    start_sequence(Delay());
}

// The stored mode runs against intuition: 0 is sound on, at listener volume 1, and 1 is sound off,
// at volume 0.
void Main_Menu_IM::Sound_On() { set_sound_mode(0, 1.0f); }
void Main_Menu_IM::Sound_Off() { set_sound_mode(1, 0.0f); }

// The exit panel's three handlers stay silent: the app may be about to close.
void Main_Menu_IM::Exit_Panel_Pressed() {
    CustomAnalytics::logLevelStarted("MainMenu", "_Exit");
    Exit_Panel->set_active(true);
}

void Main_Menu_IM::Yes_Pressed() {
    CustomAnalytics::logLevelStarted("MainMenu", "_Exit_Yes");
    engine().quit();
}

void Main_Menu_IM::No_Pressed() {
    CustomAnalytics::logLevelStarted("MainMenu", "_Exit_No");
    Exit_Panel->set_active(false);
}

void Main_Menu_IM::Level_Selection_Scene(std::int32_t mode) {
    // The load takes effect after this handler, so the mode is stored and
    // reported from this scene.
    Go_Scene();
    engine().store().set_int(StoredKeys::MyMode, mode);
    // The mode is read back from the store, so the event reports what was kept: mode 2 goes out as
    // "2".
    CustomAnalytics::logLevelStarted("Started_Level_", std::to_string(engine().store().get_int(StoredKeys::MyMode)));
}

// The menu comes back as it was before play: the slid buttons are home at
// once, and take taps there again.
void Main_Menu_IM::Backbtn() {
    MainMenu->set_active(true);
    ModeSelection->set_active(false);
    for (Slid& slid : slid_) slide_home(slid);
}

void Main_Menu_IM::Go_Scene() { engine().scenes().load_scene(SceneNames::Player_Selection_IM); }

void Main_Menu_IM::Grown_Ups_Pressed() {
    click();
    platform::GrownUpGate* gate = platform::GrownUpGate::of(engine());
    if (gate == nullptr) {
        platform::log_plain("No grown-up question in this game: the grown-ups' corner stays shut");
        return;
    }
    // The engine pointer is captured instead of this, as the answer comes later and needs nothing
    // from the menu.
    platform::Engine* engine_now = &engine();
    gate->ask("the grown-ups' corner", [engine_now] { engine_now->scenes().load_scene(SceneNames::Grown_Ups); });
}

// The argument is ignored, so a call that announces a return to the game saves and logs as well.
void Main_Menu_IM::on_application_pause(bool) {
    save_settings();
    log_settings();
    platform::log_plain("Quiting Game");
}

void Main_Menu_IM::on_application_quit() {
    save_settings();
    platform::log_plain("Quiting Game");
    log_settings();
}

platform::Sequence Main_Menu_IM::Sound_Play_Method() {
    audio_Obj->playButtonClickSound();
    co_await platform::wait_seconds(0.5);
}

platform::Sequence Main_Menu_IM::Delay() {
    platform::log_plain("delaying");
    if (Quality_Panel->active_in_hierarchy()) {
        scene().tweens().fade(*Quality_Panel, 0.0f, kPanelFadeSeconds);
        // The panel stays active until its fade is over; hidden at once, it would vanish instead
        // of fading.
        co_await platform::wait_seconds(kPanelFadeSeconds);
        Quality_Panel->set_active(false);
    }
    // Checked after any wait above: with both panels up, the quality panel goes first and the
    // sound panel follows, two seconds in all.
    if (Sound_Panel->active_in_hierarchy()) {
        scene().tweens().fade(*Sound_Panel, 0.0f, kPanelFadeSeconds);
        co_await platform::wait_seconds(kPanelFadeSeconds);
        Sound_Panel->set_active(false);
    }
}

void Main_Menu_IM::click() {
    audio_Obj->playButtonClickSound();
    start_sequence(Sound_Play_Method());
}

// A button on its way takes no taps: what lies under its path (the mode
// buttons, for play) gets them. It takes them again once it has arrived.
void Main_Menu_IM::slide(Slid& slid, platform::GameObject& button, platform::TweenProperty axis, float to) {
    // Home is where the button stood before its first slide; a slide from
    // a later play starts from there again.
    if (slid.button == nullptr) slid = {&button, button.transform().local_position(), 0};
    // An object without a Button still slides; the null checks here and in on_complete allow for
    // it.
    platform::Button* tappable = button.get_component<platform::Button>();
    if (tappable != nullptr) tappable->interactable = false;
    platform::TweenRequest request;
    request.target = &button;
    request.property = axis;
    // The target goes in the first component whichever axis is moved: Play's slide along LocalY to
    // 898 is sent as {898, 0, 0}.
    request.to = {to, 0.0f, 0.0f};
    request.duration = kSlideSeconds;
    // Captures just the button's component, which must live until the tween completes or is
    // cancelled.
    request.on_complete = [tappable] {
        if (tappable != nullptr) tappable->interactable = true;
    };
    // Kept so that slide_home() can stop a slide still under way.
    slid.tween = scene().tweens().start(std::move(request));
}

void Main_Menu_IM::slide_home(Slid& slid) {
    // A slot that has not been used yet has no button and no home to return to.
    if (slid.button == nullptr) return;
    // Cancelled before the button is placed, or a running slide would pull it away from home
    // again.
    scene().tweens().cancel(slid.tween);
    slid.button->transform().set_local_position(slid.home);
    // Set here as well, as a slide cut short, say one second into its two, has not reached the
    // completion that gives taps back.
    if (auto* tappable = slid.button->get_component<platform::Button>()) tappable->interactable = true;
}

void Main_Menu_IM::pulse(platform::GameObject& button) {
    scene().tweens().pulse(button, {kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds);
}

void Main_Menu_IM::open_panel(platform::GameObject& panel) {
    click();
    // Made active before the fade starts. After an earlier OK the panel was left faded to 0, so
    // this fade to 1 is also what makes it visible again.
    panel.set_active(true);
    scene().tweens().fade(panel, 1.0f, kPanelFadeSeconds);
}

// Only Singleton_Cls changes; the store follows at the next pause or quit.
void Main_Menu_IM::apply_quality_level(std::int32_t level) {
    click();
    // The engine takes the level at once; the handlers pass 0 for Worst up to 5 for Fantastic.
    engine().set_quality_level(level, true);
    Singleton_Cls::Instance()->quality_Integer = level;
    platform::log_plain("Singleton Value" + std::to_string(level));
}

void Main_Menu_IM::set_sound_mode(std::int32_t mode, float listener_volume) {
    click();
    // The mode is what gets saved, while the listener volume below is what is heard now; the two
    // must be changed together.
    Singleton_Cls::Instance()->Sound_Mode = mode;
    engine().audio().set_listener_volume(listener_volume);
}

void Main_Menu_IM::save_settings() { Settings::save_from_singleton(); }

void Main_Menu_IM::log_settings() {
    platform::log_plain("Quality_Integer" + std::to_string(Singleton_Cls::Instance()->quality_Integer));
    platform::log_plain("Sound_Value" + std::to_string(Singleton_Cls::Instance()->Sound_Mode));
}
