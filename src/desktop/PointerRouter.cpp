/*
 * Ties each pointer to the widget it first pressed and sends its later moves and its release
 * there. The hit test runs at the press and its result is kept in held_ under the pointer's id;
 * only a release tests again, to decide whether a button was tapped. The records hold raw widget
 * and scene pointers, so they must be dropped through cancel_all() while the widgets live, or
 * forget_all() once they are gone.
 */
#include "desktop/PointerRouter.h"

#include "desktop/UiTraversal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/movement/HoldButton.h"
#include "platform/movement/SteeringWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"

namespace platform {

namespace {

// A panel fainter than this lets touches through to what lies behind it.
constexpr float kSeeThrough = 0.05f;

// Starts at the object itself and climbs, so the nearest button wins.
Button* enclosing_button(GameObject* obj) {
    for (GameObject* p = obj; p != nullptr; p = p->parent()) {
        if (auto* b = p->get_component<Button>()) return b;
    }
    return nullptr;
}

}  // namespace

PointerRouter::Hit PointerRouter::hit_test(const Scene& scene, float x, float y) {
    const std::vector<UiItem> items = UiTraversal::collect(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.contains(x, y)) continue;
        // Controls that follow a finger are checked before the enclosing button, so they keep the
        // touch even when nested in one.
        if (it->kind == UiKind::Joystick) return {nullptr, static_cast<Joystick*>(it->widget), nullptr, nullptr};
        if (it->kind == UiKind::HoldButton) return {nullptr, nullptr, static_cast<HoldButton*>(it->widget), nullptr};
        if (it->kind == UiKind::SteeringWheel) {
            return {nullptr, nullptr, nullptr, static_cast<SteeringWheel*>(it->widget)};
        }
        if (Button* b = enclosing_button(it->object)) {
            if (b->interactable) return {b, nullptr, nullptr, nullptr};
            continue;  // a greyed-out button neither clicks nor hides what is under it
        }
        if (auto* area = dynamic_cast<DragArea*>(it->widget)) return {nullptr, nullptr, nullptr, nullptr, area};
        // Opacity and alpha multiply: 0.5 times 0.08 is 0.04, which lets the touch through. A
        // blocking panel returns the same empty hit as bare screen.
        if (it->kind == UiKind::Panel && it->opacity * it->widget->color.a > kSeeThrough) return {};
    }
    return {};
}

Button* PointerRouter::button_at(const Scene& scene, float x, float y) { return hit_test(scene, x, y).button; }

void PointerRouter::let_go(const Hit& hit) {
    if (hit.joystick != nullptr) hit.joystick->release();
    if (hit.hold != nullptr) hit.hold->release();
    if (hit.wheel != nullptr) hit.wheel->release();
}

void PointerRouter::press(Scene& scene, std::int64_t pointer, float x, float y) {
    const Hit hit = hit_test(scene, x, y);
    // Stored even when nothing was hit, so holding() counts this pointer and sliding onto a button
    // later cannot click it.
    held_[pointer] = {&scene, hit, x, y};
    if (hit.joystick != nullptr) hit.joystick->drag_to(x, y);
    if (hit.hold != nullptr) hit.hold->press();
    if (hit.wheel != nullptr) hit.wheel->drag_to(x, y);
}

void PointerRouter::move(Scene& scene, std::int64_t pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end() || it->second.scene != &scene) return;
    Held& held = it->second;
    const Hit& hit = held.hit;
    if (hit.joystick != nullptr && hit.joystick->game_object().active_in_hierarchy()) hit.joystick->drag_to(x, y);
    if (hit.wheel != nullptr && hit.wheel->game_object().active_in_hierarchy()) hit.wheel->drag_to(x, y);
    if (hit.drag != nullptr && hit.drag->game_object().active_in_hierarchy()) {
        hit.drag->drag_by(x - held.x, y - held.y);
    }
    // Updated even while the widget is inactive, so a drag area that comes back gets only the next
    // step, not the whole distance missed.
    held.x = x;
    held.y = y;
}

bool PointerRouter::release(Scene& scene, std::int64_t pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return false;
    // Copied before the erase, which destroys the record. It is gone by the time click() runs,
    // whatever that sets off.
    const Held held = it->second;
    held_.erase(it);
    if (held.scene != &scene) return false;  // the scene changed under the finger
    let_go(held.hit);
    Button* button = held.hit.button;
    // Sliding off the button, or something covering it meanwhile, makes the tap void.
    if (button != nullptr && hit_test(scene, x, y).button == button) return button->click();
    return false;
}

void PointerRouter::cancel_all() {
    for (auto& [id, held] : held_) {
        (void)id;
        let_go(held.hit);
    }
    held_.clear();
}

}  // namespace platform
