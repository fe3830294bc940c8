#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameWorld.h"

// An engine with one scene made by the test's own builder.
class PlayWorld : public GameWorld {
public:
    using Builder = std::function<void(platform::Scene&)>;

    // Extra names lead to scenes with nothing in them, so that loads can be seen.
    explicit PlayWorld(Builder build, std::vector<std::string> other_scenes = {}, bool physics = false);
};
