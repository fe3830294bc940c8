#include "scenes/PlayScene.h"

#include "scenes/PlaceholderScene.h"

void build_play_scene(platform::Scene& scene) { build_placeholder_scene(scene, "The park"); }
