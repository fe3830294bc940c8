#pragma once

namespace platform {
class Scene;
}

// The main menu, reachable as "Main_Menu_Scene" and as "Main_Menu_IM".
void build_main_menu_scene(platform::Scene& scene);
