#pragma once

#include <string>

namespace platform {
class Scene;
}

// A simple screen with a title and a way back to the main menu.
void build_placeholder_scene(platform::Scene& scene, const std::string& title);
