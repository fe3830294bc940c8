/*
 * Finds the button that the back key stands for and clicks it. The Pause search comes first, and a
 * Pause button that cannot be clicked still rules out the Back buttons.
 */
#include "platform/ui/EscapeAction.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTraversal.h"

namespace platform {

Button* EscapeAction::target(const Scene& scene) {
    bool has_pause = false;
    for (Button* b : scene.find_components<Button>()) {
        if (b->role != ButtonRole::Pause) continue;
        has_pause = true;
        // With several Pause buttons, the first one found that is shown and interactable wins.
        if (b->game_object().active_in_hierarchy() && b->interactable) return b;
    }
    if (has_pause) return nullptr;
    const std::vector<UiItem> items = UiTraversal::collect(scene);
    // Goes backwards because later items lie on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind != UiKind::Button) continue;
        // The kind check above is what makes this cast valid.
        auto* b = static_cast<Button*>(it->widget);
        if (b->role == ButtonRole::Back && b->interactable) return b;
    }
    return nullptr;
}

bool EscapeAction::apply(Scene& scene) {
    Button* b = target(scene);
    return b != nullptr && b->click();
}

}  // namespace platform
