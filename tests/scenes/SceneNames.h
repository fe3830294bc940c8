#pragma once

#include <string>
#include <vector>

#include "scenes/BuildList.h"

// Every name of every scene the game can load, in build order.
inline std::vector<std::string> every_scene_name() {
    std::vector<std::string> out;
    for (const auto& definition : funpark_build_list()) {
        for (const auto& name : definition.names) out.push_back(name);
    }
    return out;
}
