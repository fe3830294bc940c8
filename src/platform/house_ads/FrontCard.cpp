#include "platform/house_ads/FrontCard.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"

namespace platform {

FrontCard front_card(Scene& scene, const std::string& name, int sort_order, Color backdrop, Rect card,
                     Color card_colour) {
    GameObject& root = scene.create(name);
    root.add_component<Canvas>(sort_order);
    // The root is the backdrop, so that a tap anywhere on it is a tap on the card's dialogue by name.
    Panel& back = root.add_component<Panel>(Rect{0, 0, kCanvasWidth, kCanvasHeight}, backdrop);
    back.corner_radius = 0.0f;
    back.modal = true;
    GameObject& front = scene.create(name + "_Card", &root);
    front.add_component<Panel>(card, card_colour);
    return {root, front};
}

}  // namespace platform
