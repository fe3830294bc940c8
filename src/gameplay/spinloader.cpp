/*
 * Asks the engine's scenes to load the one named SpinWheel.
 */
#include "gameplay/spinloader.h"

#include "platform/core/Engine.h"
#include "state/SceneNames.h"

void spinloader::loadspin() { engine().scenes().load_scene(SceneNames::SpinWheel); }
