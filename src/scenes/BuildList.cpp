/*
 * Lists the scenes with their names and builders, each builder wrapped so that ads are added once
 * it has run. Two names in one entry share a builder.
 */
#include "scenes/BuildList.h"

#include "scenes/AdPlacements.h"
#include "scenes/FrontendScenes.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlayScene.h"
#include "scenes/SplashScene.h"
#include "state/SceneNames.h"

namespace {

// Taking the builder as a template argument makes each wrapper a plain function with no captured
// state.
template <void (*Build)(platform::Scene&)>
void with_ads(platform::Scene& scene) {
    // The builder must run first, because add_scene_ads looks up objects by name.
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
    };
}
