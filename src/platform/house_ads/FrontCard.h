#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace platform {

class GameObject;
class Scene;

// A card shown in front of everything in the running scene: a root object
// `name` with a canvas of its own at `sort_order` and a full-screen modal
// backdrop that takes every tap outside the card, and the card
// ("<name>_Card") on it at `card`. Destroying the root takes it all away.
struct FrontCard {
    GameObject& root;
    GameObject& card;
};
FrontCard front_card(Scene& scene, const std::string& name, int sort_order, Color backdrop, Rect card,
                     Color card_colour);

}  // namespace platform
