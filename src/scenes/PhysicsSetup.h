#pragma once

namespace platform {
class Engine;
}

// Gives every scene the engine loads its physics world.
void install_physics(platform::Engine& engine);
