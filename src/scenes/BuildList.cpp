#include "scenes/BuildList.h"

#include "scenes/MainMenuScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SplashScene.h"
#include "state/SceneNames.h"

std::vector<platform::SceneDefinition> funpark_build_list() {
    using namespace SceneNames;
    return {
        {{Splash}, build_splash_scene},
        {{Main_Menu_Scene, Main_Menu_IM}, build_main_menu_scene},
        {{Player_Selection_IM}, [](platform::Scene& s) { build_placeholder_scene(s, "Choose your friend"); }},
        {{Level_Selection_Scene}, [](platform::Scene& s) { build_placeholder_scene(s, "Levels"); }},
        {{Game_Play_IM, Game_Play_Scene}, [](platform::Scene& s) { build_placeholder_scene(s, "The park"); }},
        {{Level_Selection}, [](platform::Scene& s) { build_placeholder_scene(s, "Level map"); }},
        {{Shop}, [](platform::Scene& s) { build_placeholder_scene(s, "Shop"); }},
        {{SuperMain}, [](platform::Scene& s) { build_placeholder_scene(s, "Super menu"); }},
        {{SpinWheel}, [](platform::Scene& s) { build_placeholder_scene(s, "Spin wheel"); }},
    };
}
