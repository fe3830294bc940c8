#pragma once

namespace platform {
class Scene;
}

// The first scene the app opens: a logo on a bright background.
void build_splash_scene(platform::Scene& scene);
