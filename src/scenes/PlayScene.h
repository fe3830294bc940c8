#pragma once

namespace platform {
class Scene;
}

// The park. Built as "Game_Play_IM" (free play) or "Game_Play_Scene" (a
// chosen level, with its time limit).
void build_play_scene(platform::Scene& scene);
