/*
 * Hands the button's scene name unchanged to the engine.
 */
#include "frontend/Scene_Link.h"

#include "platform/core/Engine.h"

void Scene_Link::Open(const std::string& scene_name) { engine().scenes().load_scene(scene_name); }
