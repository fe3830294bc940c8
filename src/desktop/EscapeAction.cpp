/*
 * Finds the button that the Escape key stands for and clicks it. A scene with an object named
 * pause_Button considers only those objects; any other scene is searched for a back button among
 * its collected UI items.
 */
#include "desktop/EscapeAction.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "desktop/UiTraversal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace platform {

namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool is_back_name(const std::string& name) {
    const std::string n = lower(name);
    return n.rfind("back", 0) == 0 || n.find("_back") != std::string::npos;
}

}  // namespace

Button* EscapeAction::target(const Scene& scene) {
    const std::vector<GameObject*> pause = scene.find_all_named("pause_Button");
    if (!pause.empty()) {
        for (GameObject* obj : pause) {
            auto* b = obj->get_component<Button>();
            if (b != nullptr && obj->active_in_hierarchy() && b->interactable) return b;
        }
        // Stopping here keeps Escape from falling through to a back button while pausing is
        // unavailable.
        return nullptr;
    }
    const std::vector<UiItem> items = UiTraversal::collect(scene);
    // Walks backwards because later items lie on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind != UiKind::Button) continue;
        auto* b = static_cast<Button*>(it->widget);
        if (!is_back_name(it->object->name()) && lower(b->label) != "back") continue;
        if (b->interactable) return b;
    }
    return nullptr;
}

bool EscapeAction::apply(Scene& scene) {
    Button* b = target(scene);
    // A target whose click() reports false also gives false.
    return b != nullptr && b->click();
}

}  // namespace platform
