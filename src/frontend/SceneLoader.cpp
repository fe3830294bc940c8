/*
 * Each handler passes a fixed build index, so reordering the build list changes where the buttons
 * lead.
 */
#include "frontend/SceneLoader.h"

#include "platform/core/Engine.h"

void SceneLoader::LoadScene0() { engine().scenes().load_scene(0); }
void SceneLoader::LoadScene1() { engine().scenes().load_scene(1); }
void SceneLoader::LoadScene2() { engine().scenes().load_scene(2); }
void SceneLoader::LoadScene3() { engine().scenes().load_scene(3); }
void SceneLoader::LoadScene4() { engine().scenes().load_scene(4); }
