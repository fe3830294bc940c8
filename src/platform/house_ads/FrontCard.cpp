/*
 * Nests the card under the backdrop and the backdrop under the root, so the card's rectangle is
 * measured from the backdrop, which starts at the canvas origin.
 */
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
    GameObject& back = scene.create(name + "_Backdrop", &root);
    // Without rounding the backdrop fills the screen right into its corners.
    back.add_component<Panel>(Rect{0, 0, kCanvasWidth, kCanvasHeight}, backdrop).corner_radius = 0.0f;
    GameObject& front = scene.create(name + "_Card", &back);
    front.add_component<Panel>(card, card_colour);
    return {root, front};
}

}  // namespace platform
