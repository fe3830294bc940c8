#include "scenes/PhysicsSetup.h"

// Physics joins when the park's rides need it.
void install_physics(platform::Engine&) {}
