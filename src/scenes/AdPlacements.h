#pragma once

#include <string>
#include <vector>

namespace platform {
class Scene;
}

// Puts the ad placements of a scene on it, after its builder has made the
// rest of its content; the scene's name tells which placements it gets.
void add_scene_ads(platform::Scene& scene);

// The names of the objects that carry placements in the scene so named
// (empty for a scene without ads).
std::vector<std::string> scene_ad_objects(const std::string& scene_name);
