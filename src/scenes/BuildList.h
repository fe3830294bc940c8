#pragma once

#include <vector>

#include "platform/core/SceneManager.h"

// Every scene of the game in build order; the splash comes first.
std::vector<platform::SceneDefinition> funpark_build_list();

namespace platform {
class Engine;
}

// Once the day's play time is over, every scene but the menu, the break
// and the grown-ups' corner (and the splash) opens as the break instead,
// until the next day or a grown-up's 15 more minutes.
void keep_the_break(platform::Engine& engine);
