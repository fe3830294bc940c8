#include "platform/ui/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTraversal.h"

namespace platform {

namespace {

// A panel fainter than this lets touches through to what lies behind it.
constexpr float kSeeThrough = 0.05f;

// Begins with the object itself, then climbs, so the nearest button wins.
Button* enclosing_button(GameObject* obj) {
    for (GameObject* p = obj; p != nullptr; p = p->parent()) {
        if (auto* b = p->get_component<Button>()) return b;
    }
    return nullptr;
}

}  // namespace

PointerRouter::Taker PointerRouter::taker_at(const Scene& scene, float x, float y) {
    const std::vector<UiItem> items = UiTraversal::collect(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.contains(x, y)) continue;
        if (it->modal == UiModal::Closing) continue;  // a dialogue on its way out takes no finger
        if (it->widget->follows_pointer()) return {it->object, nullptr, it->widget};
        if (Button* b = enclosing_button(it->object)) {
            if (b->interactable) return {&b->game_object(), b, nullptr};
            continue;  // a greyed-out button neither clicks nor hides what is under it
        }
        // A dialogue in front takes the finger however faint it is as it fades in.
        if (it->kind == UiKind::Panel && (it->modal == UiModal::Open || it->opacity * it->widget->color.a > kSeeThrough)) {
            return {it->object};
        }
    }
    return {};
}

void PointerRouter::let_go(const Taker& taker) {
    if (taker.control != nullptr) taker.control->pointer_up();
}

void PointerRouter::press(Scene& scene, std::int64_t pointer, float x, float y) {
    const Taker taker = taker_at(scene, x, y);
    // Recorded even when nothing took the finger, so holding() counts this pointer too.
    held_[pointer] = {&scene, taker};
    if (taker.control != nullptr) taker.control->pointer_down(x, y);
}

void PointerRouter::move(Scene& scene, std::int64_t pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end() || it->second.scene != &scene) return;
    Widget* control = it->second.taker.control;
    // A control hidden during a drag hears no moves, but release still sends it pointer_up.
    if (control != nullptr && control->game_object().active_in_hierarchy()) control->pointer_moved(x, y);
}

bool PointerRouter::release(Scene& scene, std::int64_t pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return false;
    const Held held = it->second;
    // Copied and erased before any callback, so a listener that calls back into the router finds
    // this pointer already gone.
    held_.erase(it);
    if (held.scene != &scene) return false;  // the scene changed under the finger
    let_go(held.taker);
    Button* button = held.taker.button;
    // Searches again at the release point: sliding off the button, or something now covering it,
    // means no click.
    if (button != nullptr && taker_at(scene, x, y).button == button) return button->click();
    return false;
}

void PointerRouter::cancel_all() {
    for (auto& [id, held] : held_) {
        (void)id;
        let_go(held.taker);
    }
    held_.clear();
}

}  // namespace platform
