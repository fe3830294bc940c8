// Where the game shows ads: one facade per scene that shows any, and the
// placement components on the screens' own objects. The placement numbers
// are the game's own names for its ad spots; the ad-mediation service's
// configuration decides what each one shows.
#include "scenes/AdPlacements.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"
#include "services/LoadingAd.h"
#include "services/MoreGames.h"
#include "services/PrivacyPolicyAd.h"
#include "services/RateUS.h"
#include "services/SelectionSceneAds.h"
#include "services/ShowSmartBanner.h"
#include "services/ZelvoAds.h"
#include "services/ZelvoIconAd.h"
#include "services/ZelvoNativeAd.h"
#include "state/SceneNames.h"

namespace {

using platform::GameObject;
using platform::Scene;

// Placement numbers.
namespace Spot {
constexpr std::int32_t MenuBanner = 1;
constexpr std::int32_t MenuExitNative = 3;
constexpr std::int32_t MenuIcon = 4;
constexpr std::int32_t Selection = 5;
constexpr std::int32_t Loading = 6;
constexpr std::int32_t PlayBanner = 7;
constexpr std::int32_t PlayIcon = 10;
constexpr std::int32_t CornerBanner = 11;
constexpr std::int32_t ChosenFriend = 12;
}  // namespace Spot

// Children's game: ads are asked for without personalisation consent.
constexpr bool kUserConsent = false;

// What each placement component is used for here:
//   Banner     a banner while the screen (or its bar) is up;
//   Waiting    an interstitial and then a banner, on the one wait a child
//              chose to begin (after picking a friend, before the park);
//   Loading    a banner while a loading screen is up;
//   Reading    no banner while a panel the child reads or answers is up
//              (privacy, settings, questions, results, pause), the
//              screen's banner back when it closes; never on a panel opened
//              from another one (the park's control chooser, opened from
//              pause), whose closing would bring the banner back too soon;
//   Native, Icon, RateUs, MoreApps as named.
// Interstitials come from nowhere else: never as a screen opens, on a
// settings panel, over a result or on the way back; the service holds back
// any that would follow the last one within three minutes.
enum class Kind { Banner, Waiting, Loading, Reading, Native, Icon, RateUs, MoreApps };

struct Placement {
    const char* object;
    Kind kind;
    std::int32_t index = 0;
    // Only some builds of the screen have it (the win panel: a level with
    // missions); its absence is no fault.
    bool optional = false;
};

struct SceneAds {
    std::vector<const char*> scene_names;
    std::vector<Placement> placements;
    // Panels that the screen hides as it starts: built hidden, so that their
    // placements answer the player opening them and not every load.
    std::vector<const char*> built_hidden;
};

std::vector<Placement> park_placements(bool level_road) {
    std::vector<Placement> rows = {
        {"SmallCanvas", Kind::Banner, Spot::PlayBanner},
        {"Pause_Panel", Kind::Reading, Spot::PlayBanner},
        {"Fail_Dialogue", Kind::Reading, Spot::PlayBanner},
        {"Ad_Icon", Kind::Icon, Spot::PlayIcon},
    };
    if (level_road) {
        rows.push_back({"Time_Up", Kind::Reading, Spot::PlayBanner});
        rows.push_back({"Win_Panel", Kind::Reading, Spot::PlayBanner, true});
    }
    return rows;
}

const std::vector<SceneAds>& scene_ads() {
    using namespace SceneNames;
    static const std::vector<SceneAds> table = {
        {{Main_Menu_Scene, Main_Menu_IM},
         {
             {"MainMenu", Kind::Banner, Spot::MenuBanner},
             {"ModeSelection", Kind::Reading, Spot::MenuBanner},
             {"privacy_policy_Panel", Kind::Reading, Spot::MenuBanner},
             {"Quality_Panel", Kind::Reading, Spot::MenuBanner},
             {"Sound_Panel", Kind::Reading, Spot::MenuBanner},
             {"Exit_Panel", Kind::Reading, Spot::MenuBanner},
             {"Native_Ad_Panel", Kind::Native, Spot::MenuExitNative},
             {"Ad_Icon", Kind::Icon, Spot::MenuIcon},
         },
         {"Quality_Panel", "Sound_Panel", "Exit_Panel"}},
        {{Player_Selection_IM},
         {
             {"Player_Selection_Canvas", Kind::Banner, Spot::Selection},
             {"Loading_Image", Kind::Waiting, Spot::ChosenFriend},
         }},
        {{Level_Selection_Scene},
         {
             {"Level_Selection_Canvas", Kind::Banner, Spot::Selection},
             {"Loading_Image", Kind::Loading, Spot::Loading},
         }},
        {{Game_Play_IM}, park_placements(false), {"Pause_Panel"}},
        {{Game_Play_Scene}, park_placements(true), {"Pause_Panel", "Time_Up"}},
        {{Level_Selection}, {{"Level_Map_Canvas", Kind::Banner, Spot::CornerBanner}}},
        {{Shop},
         {
             {"Shop_Canvas", Kind::Banner, Spot::CornerBanner},
             {"LoadingPanel", Kind::Loading, Spot::Loading},
         }},
        {{SuperMain},
         {
             {"Super_Main_Canvas", Kind::Banner, Spot::CornerBanner},
             {"RateUSButton", Kind::RateUs},
             {"MoreAppsButton", Kind::MoreApps},
         }},
        {{SpinWheel}, {{"Spin_Wheel_Canvas", Kind::Banner, Spot::CornerBanner}}},
    };
    return table;
}

// The scene's own object of that name (inactive ones too), or null.
GameObject* named(Scene& scene, std::string_view name) {
    const auto all = scene.find_all_named(name);
    return all.empty() ? nullptr : all.front();
}

// Objects the screens do not have of their own: the play scene's icon spot
// beside the pause button (clear, like every icon spot: only the house icon
// on it is seen), and the fun corner's rate and more-games buttons.
void add_own_objects(Scene& scene) {
    using namespace SceneKit;
    const std::string& name = scene.name();
    if (name == SceneNames::Game_Play_IM || name == SceneNames::Game_Play_Scene) {
        if (GameObject* bar = named(scene, "SmallCanvas"); bar != nullptr && named(scene, "Ad_Icon") == nullptr) {
            image(scene, *bar, "Ad_Icon", {1620, 30, 120, 120}, colours::clear);
        }
    } else if (name == SceneNames::SuperMain) {
        if (GameObject* ui = named(scene, "Super_Main_Canvas")) {
            button(scene, *ui, "RateUSButton", {60, 900, 320, 150}, "Rate us", colours::yellow).picture =
                platform::ImageKind::Star;
            button(scene, *ui, "MoreAppsButton", {1540, 900, 320, 150}, "More games", colours::pink).picture =
                platform::ImageKind::Apps;
        }
    }
}

void place(GameObject& object, const Placement& p) {
    switch (p.kind) {
        case Kind::Banner:
            object.add_component<ShowSmartBanner>().sceneIndex = p.index;
            break;
        case Kind::Waiting:
            object.add_component<SelectionSceneAds>().sceneIndex = p.index;
            break;
        case Kind::Loading:
            object.add_component<LoadingAd>().sceneIndex = p.index;
            break;
        case Kind::Reading:
            object.add_component<PrivacyPolicyAd>().sceneIndex = p.index;
            break;
        case Kind::Native:
            object.add_component<ZelvoNativeAd>().sceneIndex = p.index;
            break;
        case Kind::Icon:
            object.add_component<ZelvoIconAd>().sceneIndex = p.index;
            break;
        case Kind::RateUs:
            object.add_component<RateUS>();
            break;
        case Kind::MoreApps:
            object.add_component<MoreGames>();
            break;
    }
}

const SceneAds* ads_of(std::string_view scene_name) {
    for (const SceneAds& entry : scene_ads()) {
        for (const char* name : entry.scene_names) {
            if (scene_name == name) return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void add_scene_ads(Scene& scene) {
    const SceneAds* ads = ads_of(scene.name());
    if (ads == nullptr) return;
    add_own_objects(scene);
    const auto missing = [&scene](const char* object) {
        platform::log_error("Scene '" + scene.name() + "' has no object '" + object + "' for its ads");
    };
    for (const char* panel : ads->built_hidden) {
        if (GameObject* object = named(scene, panel)) {
            object->set_active(false);
        } else {
            missing(panel);
        }
    }
    for (const Placement& p : ads->placements) {
        if (GameObject* object = named(scene, p.object)) {
            place(*object, p);
        } else if (!p.optional) {
            missing(p.object);
        }
    }
    // The placements ask for it by the lookup, whichever of them comes first.
    scene.create("ZelvoAds").add_component<ZelvoAds>().userConsent = kUserConsent;
}

std::vector<std::string> scene_ad_objects(const std::string& scene_name) {
    std::vector<std::string> out;
    if (const SceneAds* ads = ads_of(scene_name)) {
        for (const Placement& p : ads->placements) out.emplace_back(p.object);
    }
    return out;
}
