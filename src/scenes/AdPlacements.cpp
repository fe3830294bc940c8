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
#include "services/BackToMainMenuAd.h"
#include "services/LoadingAd.h"
#include "services/MoreGames.h"
#include "services/PanelAds.h"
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
constexpr std::int32_t MenuPanels = 2;
constexpr std::int32_t MenuExitNative = 3;
constexpr std::int32_t MenuIcon = 4;
constexpr std::int32_t Selection = 5;
constexpr std::int32_t Loading = 6;
constexpr std::int32_t PlayBanner = 7;
constexpr std::int32_t PlayPause = 8;
constexpr std::int32_t PlayLevelEnd = 9;
constexpr std::int32_t PlayIcon = 10;
constexpr std::int32_t CornerBanner = 11;
}  // namespace Spot

// Children's game: ads are asked for without personalisation consent.
constexpr bool kUserConsent = false;

enum class Kind { Banner, Selection, BackToMenu, Loading, Panel, Privacy, Native, Icon, RateUs, MoreApps };

struct Placement {
    const char* object;
    Kind kind;
    std::int32_t index = 0;
    std::int32_t banner_after = 0;  // PanelAds: the screen's banner once the panel closes
};

struct SceneAds {
    std::vector<const char*> scene_names;
    std::vector<Placement> placements;
    // Panels that the screen hides as it starts: built hidden, so that their
    // ads come when the player opens them and not once at every load.
    std::vector<const char*> built_hidden;
};

std::vector<Placement> park_placements(bool level_road) {
    std::vector<Placement> rows = {
        {"SmallCanvas", Kind::Banner, Spot::PlayBanner},
        {"Pause_Panel", Kind::Panel, Spot::PlayPause, Spot::PlayBanner},
        {"Fail_Dialogue", Kind::Panel, Spot::PlayLevelEnd, Spot::PlayBanner},
        {"Ad_Icon", Kind::Icon, Spot::PlayIcon},
    };
    if (level_road) rows.push_back({"Time_Up", Kind::Panel, Spot::PlayLevelEnd, Spot::PlayBanner});
    return rows;
}

const std::vector<SceneAds>& scene_ads() {
    using namespace SceneNames;
    static const std::vector<SceneAds> table = {
        {{Main_Menu_Scene, Main_Menu_IM},
         {
             {"MainMenu", Kind::BackToMenu, Spot::MenuBanner},
             {"privacy_policy_Panel", Kind::Privacy, Spot::MenuBanner},
             {"Quality_Panel", Kind::Panel, Spot::MenuPanels, Spot::MenuBanner},
             {"Sound_Panel", Kind::Panel, Spot::MenuPanels, Spot::MenuBanner},
             {"Native_Ad_Panel", Kind::Native, Spot::MenuExitNative},
             {"Ad_Icon", Kind::Icon, Spot::MenuIcon},
         },
         {"Quality_Panel", "Sound_Panel", "Exit_Panel"}},
        {{Player_Selection_IM},
         {
             {"Player_Selection_Canvas", Kind::Selection, Spot::Selection},
             {"Loading_Image", Kind::Loading, Spot::Loading},
         }},
        {{Level_Selection_Scene},
         {
             {"Level_Selection_Canvas", Kind::Selection, Spot::Selection},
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
// beside the pause button, and the fun corner's rate and more-games buttons.
void add_own_objects(Scene& scene) {
    using namespace SceneKit;
    const std::string& name = scene.name();
    if (name == SceneNames::Game_Play_IM || name == SceneNames::Game_Play_Scene) {
        if (GameObject* bar = named(scene, "SmallCanvas"); bar != nullptr && named(scene, "Ad_Icon") == nullptr) {
            image(scene, *bar, "Ad_Icon", {1620, 30, 120, 120}, colours::white).kind = platform::ImageKind::Icon;
        }
    } else if (name == SceneNames::SuperMain) {
        if (GameObject* ui = named(scene, "Super_Main_Canvas")) {
            button(scene, *ui, "RateUSButton", {60, 900, 320, 150}, "Rate us", colours::yellow);
            button(scene, *ui, "MoreAppsButton", {1540, 900, 320, 150}, "More games", colours::pink);
        }
    }
}

void place(GameObject& object, const Placement& p) {
    switch (p.kind) {
        case Kind::Banner:
            object.add_component<ShowSmartBanner>().sceneIndex = p.index;
            break;
        case Kind::Selection:
            object.add_component<SelectionSceneAds>().sceneIndex = p.index;
            break;
        case Kind::BackToMenu:
            object.add_component<BackToMainMenuAd>().sceneIndex = p.index;
            break;
        case Kind::Loading:
            object.add_component<LoadingAd>().sceneIndex = p.index;
            break;
        case Kind::Panel: {
            auto& ads = object.add_component<PanelAds>();
            ads.PanelAdsIndex = p.index;
            ads.SmartBannerIndex = p.banner_after;
            break;
        }
        case Kind::Privacy:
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
        } else {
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
