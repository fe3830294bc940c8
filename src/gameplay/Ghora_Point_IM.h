#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}  // namespace platform

// Shows the horse ride's figures when the scene starts.
class Ghora_Point_IM : public platform::Component {
public:
    // The object tagged "Finish", found when the scene starts, and its children.
    platform::GameObject* Ghora_Players = nullptr;
    std::vector<platform::GameObject*> Ghora_Players_Holder;

    void start() override;
};
