/*
 * Ties scene names to the functions that build them, and sends scene loads to the break once play
 * time is used up. The two parts are separate: the list is plain data, while the guard stays with
 * the scene manager and decides by name.
 */
#include "scenes/BuildList.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "state/PlayTime.h"

#include "scenes/AdPlacements.h"
#include "scenes/FrontendScenes.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlayScene.h"
#include "scenes/SplashScene.h"
#include "state/SceneNames.h"

namespace {

// The builder is a template argument, so each instance is a plain function. Ads go second because
// they attach to objects the builder has made.
template <void (*Build)(platform::Scene&)>
void with_ads(platform::Scene& scene) {
    Build(scene);
    add_scene_ads(scene);
}

}  // namespace

std::vector<platform::SceneDefinition> funpark_build_list() {
    using namespace SceneNames;
    return {
        {{Splash}, with_ads<build_splash_scene>},
        {{Main_Menu_Scene, Main_Menu_IM}, with_ads<build_main_menu_scene>},
        {{Player_Selection_IM}, with_ads<build_player_selection_scene>},
        {{Level_Selection_Scene}, with_ads<build_level_selection_scene>},
        {{Game_Play_IM, Game_Play_Scene}, with_ads<build_play_scene>},
        {{Level_Selection}, with_ads<build_level_map_scene>},
        {{Shop}, with_ads<build_shop_scene>},
        {{SuperMain}, with_ads<build_super_main_scene>},
        {{SpinWheel}, with_ads<build_spin_wheel_scene>},
        {{Break_Time}, with_ads<build_break_time_scene>},
        {{Grown_Ups}, with_ads<build_grown_ups_scene>},
    };
}

void keep_the_break(platform::Engine& engine) {
    using namespace SceneNames;
    static constexpr std::array<std::string_view, 5> kOpenOnABreak = {Splash, Main_Menu_Scene, Main_Menu_IM,
                                                                      Break_Time, Grown_Ups};
    // Returning nothing leaves the load as asked; a name replaces it. The engine is captured by
    // reference and must outlive the guard.
    engine.scenes().set_load_guard([&engine](const std::string& name) -> std::optional<std::string> {
        if (std::find(kOpenOnABreak.begin(), kOpenOnABreak.end(), name) != kOpenOnABreak.end()) return std::nullopt;
        if (!PlayTime::any_reminder(engine.store())) return std::nullopt;
        // Rolls the day before reading it, so that yesterday's minutes do not bring a break today.
        PlayTime::roll_day(engine.store(), engine.wall_clock().now());
        if (!PlayTime::today(engine.store()).break_due()) return std::nullopt;
        return std::string(Break_Time);
    });
}
