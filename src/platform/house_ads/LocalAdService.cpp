/*
 * Puts house ads on screen as objects of the running scene, one at a time, and spaces the
 * full-screen ones apart by play time. A banner, native or icon request is first stored in
 * screen_; refresh then picks one winner through choose, switches the held objects on or off and
 * makes the winner's object if there is none. Interstitials bypass screen_: they are made at once
 * or refused by the countdown in gap_. Object pointers hold only for the scene load they were made
 * in, so running_scene forgets older ones before choose looks at them, while screen_ lasts and
 * fills the next scene.
 */
#include "platform/house_ads/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/house_ads/FrontCard.h"
#include "platform/services/ServiceError.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Above every canvas of the game's own screens.
constexpr int kBannerSortOrder = 900;
constexpr int kInterstitialSortOrder = 1000;

constexpr Color kAdPaper = Color::rgb(255, 250, 235);
constexpr Color kAdInk = Color::rgb(40, 40, 70);
constexpr Color kAdAccent = Color::rgb(255, 120, 60);
constexpr Color kBackdrop = Color::rgb(20, 20, 40, 0.8f);

// The rectangle of the nearest widget at or above `object`, in its parent's units.
const Widget* nearest_widget(const GameObject& object) {
    // The walk starts at the object itself, so a caller can tell its own widget from an ancestor's
    // by comparing the result with its own component.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const Widget* w = o->get_component<Widget>()) return w;
    }
    return nullptr;
}

Text& label(Scene& scene, GameObject& parent, const char* name, Rect rect, std::string value, float size,
            Color colour) {
    return scene.create(name, &parent).add_component<Text>(rect, std::move(value), size, colour);
}

// The house icon's designs: a tile colour and the colour of the wheel on it.
struct IconDesign {
    Color tile;
    Color wheel;
};
constexpr IconDesign kIconDesigns[] = {
    {Color::rgb(255, 120, 60), Color::rgb(255, 230, 90)},
    {Color::rgb(70, 150, 240), Color::rgb(255, 255, 255)},
    {Color::rgb(90, 190, 100), Color::rgb(255, 210, 60)},
};
// Taken from the array, so a new design needs only a new row. The array must keep at least one
// row, as dress_icon divides by this count.
constexpr unsigned kIconDesignCount = sizeof(kIconDesigns) / sizeof(kIconDesigns[0]);

// Unscaled, so slowing or stopping game time does not stretch the gap between interstitials.
// Without an engine the clock stands at 0 and no play is counted.
double play_clock() {
    Engine* engine = Engine::current_or_null();
    return engine != nullptr ? engine->time().unscaled_time() : 0.0;
}

}  // namespace

LocalAdService::LocalAdService() : LocalAdService(Settings{}) {}

// The countdown takes whole seconds, so a gap is rounded up and never cut short: 2.1 becomes 3,
// and a negative gap becomes 0. gap_ reads settings_, not the moved-from parameter, which works
// because settings_ is declared before gap_ in the class.
LocalAdService::LocalAdService(Settings settings)
    : settings_(std::move(settings)),
      gap_(settings_.interstitial_wait_key,
           static_cast<std::int32_t>(std::ceil(std::max(0.0, settings_.interstitial_gap_seconds)))) {}

// Requests call this before they touch screen_ or the scene, so a failing request leaves no trace
// behind.
void LocalAdService::check_failure() const {
    if (settings_.fail) throw ServiceError(kInjectedFailure);
}

std::string LocalAdService::shown_line(std::int32_t placement) {
    return "House ad shown: interstitial, placement " + std::to_string(placement);
}

std::string LocalAdService::held_back_line(std::int32_t placement) {
    return "House ad held back: interstitial, placement " + std::to_string(placement);
}

std::string LocalAdService::held_back_line(const std::string& kind, std::int32_t placement,
                                           const std::string& because) {
    return "House ad held back: " + kind + ", placement " + std::to_string(placement) + ": " + because;
}

// Read from the store at each call and not cached, so a changed setting counts from the next
// request or refresh. Only the value 1 turns ads off; an empty key or no engine means they are on.
bool LocalAdService::turned_off() const {
    if (settings_.turned_off_key.empty()) return false;
    Engine* engine = Engine::current_or_null();
    return engine != nullptr && engine->store().get_int(settings_.turned_off_key) == 1;
}

const char* LocalAdService::slot_name(Slot slot) {
    switch (slot) {
        case Slot::Interstitial: return "interstitial";
        case Slot::Native: return "native";
        case Slot::Banner: return "banner";
        case Slot::Icon: return "icon";
        case Slot::None: break;
    }
    return "none";
}

// The order of the tests is the order of precedence, and it must match the order of the Slot
// values, because may_show compares them with `<`. Call running_scene first: the interstitial_
// pointer is followed here without a scene check.
LocalAdService::Choice LocalAdService::choose(Scene& scene) const {
    if (turned_off()) return {};
    if (shown(interstitial_) != nullptr) return {Slot::Interstitial};
    // A native ad whose panel is not in this scene is passed over, so it does not keep the banner
    // or an icon off the screen.
    for (const auto& [placement, path] : screen_.native_ads()) {
        if (ObjectPath::find_full(scene, path) != nullptr) return {Slot::Native, placement};
    }
    if (screen_.banner_shown()) return {Slot::Banner};
    for (const Icon& icon : screen_.icons()) {
        if (ObjectPath::find_full(scene, icon.object_path) != nullptr) return {Slot::Icon, 0, icon};
    }
    return {};
}

// What a show request asks for is held back when a grown-up turned the ads
// off, or when an ad that goes first (see choose) is up or asked for.
bool LocalAdService::may_show(Slot kind, std::int32_t placement, const Icon* icon) {
    // Callers here ignore the result and use this for its log line; refresh makes the real choice
    // on its own.
    if (turned_off()) {
        log_plain(held_back_line(slot_name(kind), placement, kTurnedOffReason));
        return false;
    }
    Scene* scene = running_scene();
    if (scene == nullptr) return true;
    // The request is already in screen_ by now, so it takes part in this choice. When it wins,
    // `now` names the request itself and nothing is logged.
    const Choice now = choose(*scene);
    // A second native ad or icon waits for the first as well.
    const bool other_of_its_kind = now.slot == kind && ((kind == Slot::Native && now.native != placement) ||
                                                        (kind == Slot::Icon && icon != nullptr && now.icon != *icon));
    // A lower Slot value goes first: a banner (3) asked for while a native ad (2) is up gives 2 <
    // 3 and is held back. None is 0, below every kind, so it has to be ruled out separately.
    if ((now.slot != Slot::None && now.slot < kind) || other_of_its_kind) {
        log_plain(held_back_line(slot_name(kind), placement, std::string(slot_name(now.slot)) + " shown"));
        return false;
    }
    return true;
}

std::vector<std::string> LocalAdService::on_screen() const {
    std::vector<std::string> out;
    if (interstitial() != nullptr) out.emplace_back("interstitial");
    // Each held ad is asked for again through its getter, which leaves out those switched off,
    // destroyed or made in another scene.
    for (const auto& [placement, held] : house_natives_) {
        if (native_ad(placement) != nullptr) out.emplace_back("native");
    }
    if (banner() != nullptr) out.emplace_back("banner");
    for (const auto& [icon, object] : house_icons_) {
        if (icon_ad(icon.object_path, icon.placement) != nullptr) out.emplace_back("icon");
    }
    return out;
}

// ---- requests: each fails first when told to ----

void LocalAdService::initialise(bool consent) {
    check_failure();
    screen_.initialise(consent);
    refresh();
}

void LocalAdService::show_banner(std::int32_t placement) {
    check_failure();
    // Stored before anything is decided, so a banner held back now still comes up at a later
    // refresh, once nothing goes before it.
    screen_.show_banner(placement);
    may_show(Slot::Banner, placement);
    refresh();
}

void LocalAdService::hide_banner() {
    check_failure();
    screen_.hide_banner();
    // DropOnly keeps a hide from adding objects to a scene that is ending, though what is no
    // longer wanted is still switched off.
    refresh(Mode::DropOnly);
}

void LocalAdService::show_interstitial(std::int32_t placement) {
    check_failure();
    // Unlike the other kinds, an interstitial is not stored for later: with no scene, with ads
    // turned off or inside the gap, the request is simply over. The first case writes no log line
    // and none of them restarts the gap.
    Scene* scene = running_scene();
    if (scene == nullptr) return;
    if (turned_off()) {
        log_plain(held_back_line(slot_name(Slot::Interstitial), placement, kTurnedOffReason));
        return;
    }
    if (!interstitial_due()) {
        log_plain(held_back_line(placement));
        return;
    }
    // With a short or zero gap the last card may still be up; it goes first, so two cards never
    // lie on each other.
    drop(interstitial_);
    interstitial_ = make_interstitial(*scene);
    // The gap runs from the showing, not from the closing of the card. interstitial_due has just
    // brought gap_counted_to_ up to now, so play before this moment is not taken off the new gap.
    if (KeyValueStore* store = gap_store()) gap_.start(*store, gap_.most());
    log_plain(shown_line(placement));
    refresh();
}

bool LocalAdService::interstitial_due() { return gap_left() <= 0.0; }

double LocalAdService::gap_left() {
    // Counting first brings the remainder up to this moment, not just to the last frame.
    count_play_time();
    return gap_.remaining();
}

// Null only when a key is set but there is no engine; callers then leave the countdown alone. The
// store still belongs to the engine or to this service.
KeyValueStore* LocalAdService::gap_store() {
    if (settings_.interstitial_wait_key.empty()) return &gap_in_memory_;
    Engine* engine = Engine::current_or_null();
    return engine != nullptr ? &engine->store() : nullptr;
}

void LocalAdService::count_play_time() {
    KeyValueStore* store = gap_store();
    if (store == nullptr) return;
    const double now = play_clock();
    // The first call only loads what was kept and marks the time; play before it is not taken off.
    // Later calls take off the difference: marked at 10.0 and called at 12.5, 2.5 seconds pass.
    if (!gap_loaded_) {
        gap_.load(*store);
        gap_loaded_ = true;
    } else {
        gap_.pass(*store, now - gap_counted_to_);
    }
    // Moved on in both cases, or the same seconds would be counted twice.
    gap_counted_to_ = now;
}

void LocalAdService::keep_gap() {
    count_play_time();
    if (KeyValueStore* store = gap_store()) gap_.keep(*store);
}

void LocalAdService::show_native(const std::string& panel_path, std::int32_t placement) {
    check_failure();
    screen_.show_native(panel_path, placement);
    may_show(Slot::Native, placement);
    refresh();
}

void LocalAdService::hide_native(std::int32_t placement) {
    check_failure();
    screen_.hide_native(placement);
    refresh(Mode::DropOnly);
}

void LocalAdService::show_icon(const std::string& object_path, std::int32_t placement) {
    check_failure();
    screen_.show_icon(object_path, placement);
    // An icon is known by its path and placement together. may_show needs both to tell this
    // request from another icon that is already up.
    const Icon asked{object_path, placement};
    may_show(Slot::Icon, placement, &asked);
    refresh();
}

void LocalAdService::hide_icon(const std::string& object_path, std::int32_t placement) {
    check_failure();
    screen_.hide_icon(object_path, placement);
    refresh(Mode::DropOnly);
}

void LocalAdService::show_rewarded_video(std::int32_t placement) {
    check_failure();
    // Rewarded videos live in screen_ alone: no object is made for them, so no refresh follows.
    screen_.show_rewarded_video(placement);
}

void LocalAdService::load_rewarded_video(std::int32_t placement) {
    check_failure();
    screen_.load_rewarded_video(placement);
}

bool LocalAdService::is_rewarded_video_available(std::int32_t placement) {
    check_failure();
    return screen_.rewarded_video_available(placement);
}

std::string LocalAdService::rate_us_address() {
    check_failure();
    return settings_.rate_us_address;
}

std::string LocalAdService::more_apps_address() {
    check_failure();
    return settings_.more_apps_address;
}

// ---- what is on screen ----

GameObject* LocalAdService::live(GameObject* object) {
    // This asks the object itself whether it was destroyed, so the pointer must come from a scene
    // that still exists.
    return object != nullptr && !object->destroyed() ? object : nullptr;
}

GameObject* LocalAdService::shown(GameObject* object) {
    GameObject* o = live(object);
    // Looks at the ad's own switch only; an ad under a switched-off parent still counts as shown
    // and keeps its place in the order.
    return o != nullptr && o->active_self() ? o : nullptr;
}

bool LocalAdService::same_scene() const {
    Engine* engine = Engine::current_or_null();
    if (engine == nullptr) return false;
    const Scene* scene = engine->scenes().current();
    // The address alone is not enough, since a new scene may be built where the old one was. The
    // count of loads tells the two apart.
    return scene != nullptr && scene == scene_ && scene->started() && engine->scenes().loads_done() == scene_load_;
}

// The getters are const and leave stale pointers in place; the scene check comes before the
// pointer is followed.
GameObject* LocalAdService::banner() const { return same_scene() ? shown(banner_) : nullptr; }

GameObject* LocalAdService::interstitial() const { return same_scene() ? shown(interstitial_) : nullptr; }

GameObject* LocalAdService::native_ad(std::int32_t placement) const {
    if (!same_scene()) return nullptr;
    const auto it = house_natives_.find(placement);
    return it == house_natives_.end() ? nullptr : shown(it->second.object);
}

GameObject* LocalAdService::icon_ad(const std::string& object_path, std::int32_t placement) const {
    if (!same_scene()) return nullptr;
    const auto it = house_icons_.find(Icon{object_path, placement});
    return it == house_icons_.end() ? nullptr : shown(it->second);
}

Scene* LocalAdService::running_scene() {
    Engine* engine = Engine::current_or_null();
    Scene* scene = engine != nullptr ? engine->scenes().current() : nullptr;
    if (!same_scene()) {
        // The last scene's objects went with it: nothing of ours is left to drop.
        banner_ = nullptr;
        // Only the pointers are forgotten. screen_ keeps the requests, which is how the next
        // refresh can put the ads up in the new scene.
        interstitial_ = nullptr;
        house_natives_.clear();
        house_icons_.clear();
        scene_ = scene;
        scene_load_ = engine != nullptr ? engine->scenes().loads_done() : 0;
    }
    return scene;
}

// Takes the pointer by reference so the holder is cleared as well. A null or already destroyed
// object is fine, so dropping twice does no harm.
void LocalAdService::drop(GameObject*& object) {
    if (GameObject* o = live(object)) o->scene().destroy(*o);
    object = nullptr;
}

void LocalAdService::refresh(Mode mode) {
    Scene* scene = running_scene();
    if (scene == nullptr) return;
    // Outside a scene's end a hide may bring on what it held back.
    const bool make = mode == Mode::Full || !scene->ending();
    // One choice serves all three calls below, so at most one of them is allowed to show and the
    // others switch their objects off.
    const Choice choice = choose(*scene);
    // Turning the ads off removes a card that is already up. It is destroyed, not switched off,
    // since every interstitial is built anew.
    if (choice.slot != Slot::Interstitial && turned_off()) drop(interstitial_);
    refresh_banner(*scene, make, choice.slot == Slot::Banner);
    refresh_natives(*scene, make, choice.slot == Slot::Native ? std::optional(choice.native) : std::nullopt);
    refresh_icons(*scene, make, choice.slot == Slot::Icon ? std::optional(choice.icon) : std::nullopt);
}

// House ads are switched off rather than dropped when hidden, and switched
// on again for the next show: a scene that lives long keeps a few objects,
// not one set for every request.
void LocalAdService::refresh_banner(Scene& scene, bool make, bool allowed) {
    const bool wanted = allowed;
    if (live(banner_) == nullptr) {
        if (!(make && wanted)) return;
        banner_ = make_banner(scene);
    }
    // A banner that is wanted while nothing may be made is left as it is, neither switched on nor
    // off.
    if (wanted && make) {
        banner_->set_active(true);
    } else if (!wanted) {
        banner_->set_active(false);
    }
}

void LocalAdService::refresh_natives(Scene& scene, bool make, std::optional<std::int32_t> allowed) {
    for (auto it = house_natives_.begin(); it != house_natives_.end();) {
        const auto held = screen_.native_ads().find(it->first);
        // The same placement was asked for on another panel. The old ad is a child of the old
        // panel, so it is dropped here and built again in the new one below.
        const bool moved = held != screen_.native_ads().end() && held->second != it->second.path;
        if (live(it->second.object) == nullptr || moved) {
            drop(it->second.object);
            // erase gives the next entry, so this path must skip the ++ at the end of the loop.
            it = house_natives_.erase(it);
            continue;
        }
        // An empty `allowed` is unequal to every placement, so when another kind wins all native
        // ads go off.
        if (held == screen_.native_ads().end() || allowed != it->first) {
            it->second.object->set_active(false);
        } else if (make) {
            it->second.object->set_active(true);
        }
        ++it;
    }
    // An entry still in the map was dealt with in the loop; only a missing or just erased one is
    // built.
    if (!make || !allowed || house_natives_.contains(*allowed)) return;
    const auto wanted = screen_.native_ads().find(*allowed);
    if (wanted == screen_.native_ads().end()) return;
    if (GameObject* panel = ObjectPath::find_full(scene, wanted->second)) {
        house_natives_[*allowed] = Shown{make_native(scene, *panel), wanted->second};
    }
}

void LocalAdService::refresh_icons(Scene& scene, bool make, std::optional<Icon> allowed) {
    for (auto it = house_icons_.begin(); it != house_icons_.end();) {
        if (live(it->second) == nullptr) {
            it = house_icons_.erase(it);
            continue;
        }
        if (!screen_.icons().contains(it->first) || allowed != it->first) {
            // The check for being off matters: without it, each refresh would change the design of
            // an icon that is already up.
            it->second->set_active(false);
        } else if (make && !it->second->active_self()) {
            // Back after a hide: a fresh design, as a refreshed icon ad would be.
            dress_icon(*it->second);
            it->second->set_active(true);
        }
        ++it;
    }
    if (!make || !allowed || house_icons_.contains(*allowed)) return;
    if (GameObject* holder = ObjectPath::find_full(scene, allowed->object_path)) {
        house_icons_[*allowed] = make_icon(scene, *holder);
    }
}

// ---- the house ads themselves ----

GameObject* LocalAdService::make_banner(Scene& scene) {
    GameObject& root = scene.create(kBannerName);
    root.add_component<Canvas>(kBannerSortOrder);
    GameObject& strip = scene.create("House_Banner_Strip", &root);
    // A thin strip at the top middle: the screens keep their titles there,
    // not their buttons, and the park's clock sits just below it.
    strip.add_component<Panel>(Rect{620, 0, 680, 52}, kAdPaper).corner_radius = 10.0f;
    label(scene, strip, "House_Banner_Badge", {12, 8, 60, 36}, "AD", 28.0f, kAdAccent);
    // Places are in the strip's own units: the badge ends at 72, the text starts at 76 and ends at
    // 668, which leaves 12 of the strip's 680 free, as on the left.
    label(scene, strip, "House_Banner_Text", {76, 4, 592, 44}, "More park fun in our other games!", 30.0f, kAdInk);
    return &root;
}

GameObject* LocalAdService::make_interstitial(Scene& scene) {
    const FrontCard front =
        front_card(scene, kInterstitialName, kInterstitialSortOrder, kBackdrop, {360, 140, 1200, 800}, kAdPaper);
    GameObject& card = front.card;
    label(scene, card, "House_Interstitial_Badge", {40, 30, 200, 70}, "AD", 56.0f, kAdAccent);
    label(scene, card, "House_Interstitial_Title", {100, 260, 1000, 140}, "A whole park of games!", 88.0f, kAdInk);
    label(scene, card, "House_Interstitial_Hint", {100, 680, 1000, 70}, "Tap the X to play on", 44.0f, kAdInk);
    Image& picture = scene.create("House_Interstitial_Picture", &card).add_component<Image>(
        Rect{500, 430, 200, 200}, kAdAccent);
    picture.kind = ImageKind::Star;
    // On the card, 1200 wide, the button spans 1060 to 1170, so it sits 30 from the right edge and
    // 30 from the top.
    Button& close = scene.create(kCloseButtonName, &card).add_component<Button>(Rect{1060, 30, 110, 110}, kAdAccent);
    close.label = "X";
    // The back key closes the card too, before anything under it.
    close.role = ButtonRole::Back;
    // The button goes with the card it closes; the click has been handed out by then.
    close.add_listener([this] {
        // This must come before refresh: while the card is up, choose would pick the interstitial
        // again and keep the rest off. The listener holds `this`, so the service has to outlive
        // the card.
        drop(interstitial_);
        refresh();  // what the card held back comes on screen
    });
    return &front.root;
}

GameObject* LocalAdService::make_native(Scene& scene, GameObject& panel) {
    const Widget* around = nearest_widget(panel);
    // Fill the panel's own widget when it has one; else a card of our own size.
    Rect rect{660, 340, 600, 400};
    if (around != nullptr && around == panel.get_component<Widget>()) {
        // A margin of 12 on each side: a panel of 624 by 424 gets an ad of 600 by 400.
        rect = {12, 12, around->rect.w - 24, around->rect.h - 24};
    } else if (around != nullptr) {
        // The widget found belongs to an ancestor, so its size says nothing about this panel. The
        // ad keeps its fixed size, and only its place becomes relative to that widget.
        rect = {12, 12, 600, 400};
    }
    GameObject& ad = scene.create(kNativeName, &panel);
    ad.add_component<Panel>(rect, kAdPaper);
    label(scene, ad, "House_Native_Badge", {12, 12, 90, 44}, "AD", 30.0f, kAdAccent);
    // The text starts 60 down, under the badge, and stops 24 above the bottom: in an ad 400 high
    // it runs from 60 to 376.
    label(scene, ad, "House_Native_Text", {12, 60, rect.w - 24, rect.h - 84}, "Build your own fun park!", 44.0f,
          kAdInk);
    return &ad;
}

GameObject* LocalAdService::make_icon(Scene& scene, GameObject& holder) {
    const Widget* own = holder.get_component<Widget>();
    const Rect rect = own != nullptr ? Rect{0, 0, own->rect.w, own->rect.h} : Rect{0, 0, 180, 180};
    // A whole little picture: a tile, a big wheel on it and the AD badge, so
    // the spot never shows an empty tile while the icon is up.
    GameObject& icon = scene.create(kIconName, &holder);
    // Both colours of the first design only fill the constructors; dress_icon sets the real ones
    // before this method returns.
    icon.add_component<Image>(rect, kIconDesigns[0].tile);
    // The wheel is centred, 0.12 + 0.76 + 0.12 = 1, and ends at 0.74 of the height. On a tile of
    // 180 that is 133.2, just above the badge, which starts at 140.
    Image& wheel = scene.create("House_Icon_Picture", &icon)
                       .add_component<Image>(Rect{rect.w * 0.12f, rect.h * 0.04f, rect.w * 0.76f, rect.h * 0.7f},
                                             kIconDesigns[0].wheel);
    wheel.kind = ImageKind::Logo;
    label(scene, icon, "House_Icon_Badge", {0, rect.h - 40, rect.w, 40}, "AD", 26.0f, kAdInk);
    dress_icon(icon);
    return &icon;
}

void LocalAdService::dress_icon(GameObject& icon) {
    // One counter serves all icons, whether new or coming back: 0, 1, 2, 3 give designs 0, 1, 2,
    // 0.
    const IconDesign& design = kIconDesigns[icon_design_++ % kIconDesignCount];
    if (auto* tile = icon.get_component<Image>()) tile->color = design.tile;
    // Found by name, so this must stay the same as the name make_icon gives the wheel; otherwise
    // only the tile would change colour.
    if (GameObject* picture = icon.find_descendant("House_Icon_Picture")) {
        if (auto* wheel = picture->get_component<Image>()) wheel->color = design.wheel;
    }
}

}  // namespace platform
