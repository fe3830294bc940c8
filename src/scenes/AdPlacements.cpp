#include "scenes/AdPlacements.h"

#include "platform/core/Scene.h"

void add_scene_ads(platform::Scene&) {}
