#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/AdsOnScreen.h"
#include "platform/store/KeptCountdown.h"
#include "platform/store/MemoryStore.h"

namespace platform {

class GameObject;
class Scene;

// The game's own ad-mediation service: it shows house ads as ordinary
// widgets of the running scene (a banner strip, a full-screen interstitial
// with a close button, a native ad inside its panel, an icon on its object),
// so the window draws them like any other UI. They go with their scene; what
// the service still holds on screen is put back in the next scene that asks.
// It writes nothing down: whoever wants the requests puts a recording
// service in front of it (the app's observer does).
//
// A children's game keeps full-screen ads rare: an interstitial asked for
// less than `interstitial_gap_seconds` of play (the engine's unscaled clock)
// after the last one shown is held back. With `interstitial_wait_key` set,
// what is left of that gap is kept in the engine's store as a KeptCountdown,
// so a restart of the game does not show the next one sooner; an AdGapClock
// on the engine counts the play and keeps it at pause and quit. Each one
// shown, and each one held back, writes a plain log line naming its
// placement, so a log tells what the child saw.
//
// One house ad at a time: the interstitial stands alone, then a native ad
// (alone too), then the banner, then one icon; whatever a request asks for
// beyond the one shown is held back, with a log line that names what is
// shown, and comes on screen when that goes. A grown-up can turn the house
// ads off (`turned_off_key`): every request is still taken and written down
// by whoever records them, and nothing shows.
class LocalAdService : public AdService {
public:
    using Icon = AdsOnScreen::Icon;

    static constexpr const char* kBannerName = "House_Banner";
    static constexpr const char* kInterstitialName = "House_Interstitial";
    static constexpr const char* kCloseButtonName = "Close_Interstitial";
    static constexpr const char* kNativeName = "House_Native_Ad";
    static constexpr const char* kIconName = "House_Icon_Ad";

    static constexpr double kInterstitialGapSeconds = 180.0;

    // The game's two outward addresses come from the app; with `fail`
    // every operation throws ServiceError(kInjectedFailure) and shows nothing.
    struct Settings {
        std::string rate_us_address;
        std::string more_apps_address;
        bool fail = false;
        double interstitial_gap_seconds = kInterstitialGapSeconds;
        // Where the gap still to go is kept; empty: in memory, for this
        // service's life only.
        std::string interstitial_wait_key;
        // A key of the engine's store: 1 there means a grown-up turned the
        // house ads off. Empty: they are never off.
        std::string turned_off_key;
    };

    LocalAdService();
    explicit LocalAdService(Settings settings);

    void initialise(bool consent) override;
    void show_banner(std::int32_t placement) override;
    void hide_banner() override;
    void show_interstitial(std::int32_t placement) override;
    void show_native(const std::string& panel_path, std::int32_t placement) override;
    void hide_native(std::int32_t placement) override;
    void show_icon(const std::string& object_path, std::int32_t placement) override;
    void hide_icon(const std::string& object_path, std::int32_t placement) override;
    // A house video is available for a placement once it has been loaded,
    // until it is shown.
    void show_rewarded_video(std::int32_t placement) override;
    void load_rewarded_video(std::int32_t placement) override;
    bool is_rewarded_video_available(std::int32_t placement) override;
    std::string rate_us_address() override;
    std::string more_apps_address() override;

    // What the service holds on screen, whichever scene runs.
    bool banner_shown() const { return screen_.banner_shown(); }
    const AdsOnScreen& screen() const { return screen_; }

    // The house ads on screen in the running scene, or null; for tests and tools.
    GameObject* banner() const;
    GameObject* interstitial() const;
    GameObject* native_ad(std::int32_t placement) const;
    GameObject* icon_ad(const std::string& object_path, std::int32_t placement) const;

    // Counts the play since it last looked into the gap (it looks at every
    // request too), storing it as a KeptCountdown does.
    void count_play_time();
    // Stores what is left of the gap now (the app pausing or quitting).
    void keep_gap();
    // Seconds of play before another interstitial may show; 0 when one may.
    double gap_left();
    // The house ads on screen in the running scene, by kind ("banner",
    // "interstitial", "native", "icon"): never more than one.
    std::vector<std::string> on_screen() const;
    // Whether a grown-up turned the house ads off, as the store says now.
    bool turned_off() const;

    // The log lines written for an interstitial put on screen or held back.
    static std::string shown_line(std::int32_t placement);
    static std::string held_back_line(std::int32_t placement);
    // A request held back for the one ad shown or for a grown-up's choice:
    // "House ad held back: icon, placement 4: banner shown".
    static std::string held_back_line(const std::string& kind, std::int32_t placement, const std::string& because);
    static constexpr const char* kTurnedOffReason = "turned off by a grown-up";

private:
    struct Shown {
        GameObject* object = nullptr;
        std::string path;
    };

    // Throws when told to fail.
    void check_failure() const;
    static GameObject* live(GameObject* object);
    // Live and switched on.
    static GameObject* shown(GameObject* object);
    // Whether the gap since the last interstitial shown lets another one on screen.
    bool interstitial_due();
    // Whether the objects held were made in the scene that runs now. A scene
    // still being built counts as another one: its address may be the last's.
    bool same_scene() const;
    // The running scene, after forgetting house ads of any scene that ended.
    Scene* running_scene();
    // Makes the running scene show what the service holds on screen. A hide
    // only takes away: it may come while the scene is being torn down, when
    // nothing new may be added to it.
    enum class Mode { Full, DropOnly };
    void refresh(Mode mode = Mode::Full);
    void refresh_banner(Scene& scene, bool make, bool allowed);
    void refresh_natives(Scene& scene, bool make, std::optional<std::int32_t> allowed);
    void refresh_icons(Scene& scene, bool make, std::optional<Icon> allowed);

    // The one kind of house ad the running scene may show now, from what is
    // asked for: the interstitial, then a native ad whose panel is in the
    // scene, the banner, an icon whose object is.
    enum class Slot { None, Interstitial, Native, Banner, Icon };
    struct Choice {
        Slot slot = Slot::None;
        std::int32_t native = 0;
        Icon icon{};
    };
    Choice choose(Scene& scene) const;
    static const char* slot_name(Slot slot);
    // Writes the held-back line when a request of `kind` cannot show now;
    // true when it can.
    bool may_show(Slot kind, std::int32_t placement, const Icon* icon = nullptr);
    void drop(GameObject*& object);

    GameObject* make_banner(Scene& scene);
    GameObject* make_interstitial(Scene& scene);
    GameObject* make_native(Scene& scene, GameObject& panel);
    GameObject* make_icon(Scene& scene, GameObject& holder);
    // Each time an icon comes back it shows the next of the house's designs.
    void dress_icon(GameObject& icon);

    Settings settings_;
    AdsOnScreen screen_;
    const Scene* scene_ = nullptr;
    std::uint64_t scene_load_ = 0;
    GameObject* banner_ = nullptr;
    GameObject* interstitial_ = nullptr;
    std::map<std::int32_t, Shown> house_natives_;
    std::map<Icon, GameObject*> house_icons_;
    // Where the gap is kept: the engine's store, or this memory store.
    KeyValueStore* gap_store();
    MemoryStore gap_in_memory_;
    KeptCountdown gap_;
    bool gap_loaded_ = false;
    double gap_counted_to_ = 0.0;  // the play clock when the gap last counted
    unsigned icon_design_ = 0;
};

// Keeps a LocalAdService's interstitial gap counting the app's play time,
// frame by frame, and stored when the app pauses or quits. Kept on the
// engine after the service, so it goes before it.
class AdGapClock : public EngineSystem {
public:
    explicit AdGapClock(LocalAdService& ads) : ads_(ads) {}
    void end_of_frame(float) override { ads_.count_play_time(); }
    void application_paused(bool) override { ads_.keep_gap(); }
    void application_quit() override { ads_.keep_gap(); }

private:
    LocalAdService& ads_;
};

}  // namespace platform
