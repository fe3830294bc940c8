#pragma once

#include "platform/core/Component.h"

namespace platform {

// Root of a group of widgets drawn over the 3D view; higher orders on top.
class Canvas : public Component {
public:
    explicit Canvas(int sort_order = 0) : sort_order(sort_order) {}
    int sort_order;
};

}  // namespace platform
