/*
 * Picks the button that the back key presses, then clicks it. The collected items are scanned from
 * last to first, so that the topmost match wins. An open dialogue settles the choice before the
 * scene's Pause and Back buttons are looked at, and a null target means the key presses nothing.
 */
#include "platform/ui/EscapeAction.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiTraversal.h"

namespace platform {

namespace {

// The walk starts at `inner` itself, so an object also holds itself.
bool holds(const GameObject& outer, const GameObject& inner) {
    for (const GameObject* p = &inner; p != nullptr; p = p->parent()) {
        if (p == &outer) return true;
    }
    return false;
}

// The dialogue nearest around a widget drawn in an open one.
const GameObject* dialogue_of(const GameObject& object) {
    for (const GameObject* p = &object; p != nullptr; p = p->parent()) {
        if (const auto* panel = p->get_component<Panel>(); panel != nullptr && panel->modal) return p;
    }
    return nullptr;
}

bool goes_back(const UiItem& item) {
    // The kind must be checked before the cast below, which does no check of its own.
    if (item.kind != UiKind::Button || item.modal == UiModal::Closing) return false;
    const auto* b = static_cast<const Button*>(item.widget);
    return b->role == ButtonRole::Back && b->interactable;
}

}  // namespace

Button* EscapeAction::target(const Scene& scene) {
    const std::vector<UiItem> items = UiTraversal::collect(scene);
    // A dialogue in front answers first, by its way out; one without a way
    // out (a result) keeps the key from the screen behind it.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->modal != UiModal::Open) continue;
        const GameObject* dialogue = dialogue_of(*it->object);
        if (dialogue == nullptr) continue;
        for (auto b = items.rbegin(); b != items.rend(); ++b) {
            if (goes_back(*b) && holds(*dialogue, *b->object)) return static_cast<Button*>(b->widget);
        }
        return nullptr;
    }
    bool has_pause = false;
    for (Button* b : scene.find_components<Button>()) {
        if (b->role != ButtonRole::Pause) continue;
        // Set before the shown and interactable test: a hidden or disabled Pause button still
        // keeps the key from falling through to a Back button.
        has_pause = true;
        if (b->game_object().active_in_hierarchy() && b->interactable) return b;
    }
    if (has_pause) return nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (goes_back(*it)) return static_cast<Button*>(it->widget);
    }
    return nullptr;
}

bool EscapeAction::apply(Scene& scene) {
    Button* b = target(scene);
    // click() tests active and interactable again, so the result is true only when the tap was
    // delivered.
    return b != nullptr && b->click();
}

}  // namespace platform
