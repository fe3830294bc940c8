#pragma once

namespace platform {
class Scene;
}

// The screens around the play scene.
void build_player_selection_scene(platform::Scene& scene);
void build_level_selection_scene(platform::Scene& scene);
void build_level_map_scene(platform::Scene& scene);
void build_shop_scene(platform::Scene& scene);
void build_super_main_scene(platform::Scene& scene);
void build_spin_wheel_scene(platform::Scene& scene);
// The break when the day's play time is over, and the grown-ups' corner.
void build_break_time_scene(platform::Scene& scene);
void build_grown_ups_scene(platform::Scene& scene);
