#pragma once

#include <vector>

#include "platform/core/SceneManager.h"

// Every scene of the game in build order; the splash comes first.
std::vector<platform::SceneDefinition> funpark_build_list();
