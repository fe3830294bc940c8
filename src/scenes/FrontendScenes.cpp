/*
 * Each builder here only passes its scene and a title to the shared placeholder builder, so a
 * change there affects all of these screens.
 */
#include "scenes/FrontendScenes.h"

#include "scenes/PlaceholderScene.h"

// Runs inside with_ads, so ads are added after it returns.
void build_player_selection_scene(platform::Scene& scene) { build_placeholder_scene(scene, "Choose your friend"); }
void build_level_selection_scene(platform::Scene& scene) { build_placeholder_scene(scene, "Levels"); }
void build_level_map_scene(platform::Scene& scene) { build_placeholder_scene(scene, "Level map"); }
void build_shop_scene(platform::Scene& scene) { build_placeholder_scene(scene, "Shop"); }
void build_super_main_scene(platform::Scene& scene) { build_placeholder_scene(scene, "Super menu"); }
void build_spin_wheel_scene(platform::Scene& scene) { build_placeholder_scene(scene, "Spin wheel"); }
