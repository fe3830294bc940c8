#include "scenes/BuildList.h"

#include "scenes/FrontendScenes.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlayScene.h"
#include "scenes/SplashScene.h"
#include "state/SceneNames.h"

std::vector<platform::SceneDefinition> funpark_build_list() {
    using namespace SceneNames;
    return {
        {{Splash}, build_splash_scene},
        {{Main_Menu_Scene, Main_Menu_IM}, build_main_menu_scene},
        {{Player_Selection_IM}, build_player_selection_scene},
        {{Level_Selection_Scene}, build_level_selection_scene},
        {{Game_Play_IM, Game_Play_Scene}, build_play_scene},
        {{Level_Selection}, build_level_map_scene},
        {{Shop}, build_shop_scene},
        {{SuperMain}, build_super_main_scene},
        {{SpinWheel}, build_spin_wheel_scene},
    };
}
