#pragma once

#include <string>

#include "platform/core/Component.h"

// A button that opens another screen by name, for the screens that no
// other handler leads to (the fun corner, the shop, the level map).
class Scene_Link : public platform::Component {
public:
    void Open(const std::string& scene_name);
};
