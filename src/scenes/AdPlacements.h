#pragma once

namespace platform {
class Scene;
}

// Puts the ad placements of a scene on it, after its builder has made the
// rest of its content; the scene's name tells which placements it gets.
void add_scene_ads(platform::Scene& scene);
