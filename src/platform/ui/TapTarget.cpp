/*
 * Works out the point where a finger should land to reach a widget and, when it would not arrive,
 * a sentence saying why. The checks in TapTarget::of run from the object's own state, through
 * where it is drawn, to what PointerRouter would hand a finger at that point, and the first
 * failure supplies the text. From the moment the widget is found in the traversal list, its
 * rectangle and centre are filled in, even if a later check sets a problem.
 */
#include "platform/ui/TapTarget.h"

#include <cstdio>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiTraversal.h"

namespace platform {

namespace {

// Blames the object itself first, then the nearest inactive ancestor. The last line is reached
// when neither is inactive, as with a destroyed object whose active flags are still set.
std::string inactive_reason(const GameObject& object) {
    if (!object.active_self()) return object.name() + " is inactive";
    for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (!p->active_self()) return object.name() + " is inactive: its parent " + p->name() + " is";
    }
    return object.name() + " is inactive";
}

bool is_ancestor(const GameObject* maybe, const GameObject& of) {
    for (const GameObject* p = of.parent(); p != nullptr; p = p->parent()) {
        if (p == maybe) return true;
    }
    return false;
}

// What a child sees over the point: the dialogue in front (the outermost
// modal panel around the one that takes the finger, wherever on the screen
// the finger lands), else the outermost drawn widget around it there (the
// panel, not the button or ad inside it).
const GameObject& cover_of(const GameObject& taker, const GameObject& target, const std::vector<UiItem>& items,
                           float x, float y) {
    const GameObject* cover = &taker;
    const GameObject* dialogue = nullptr;
    for (const GameObject* p = &taker; p != nullptr; p = p->parent()) {
        // An ancestor shared with the target contains it and so cannot be what covers it; climbing
        // further would blame the common container.
        if (p == &target || is_ancestor(p, target)) break;
        if (const auto* panel = p->get_component<Panel>(); panel != nullptr && panel->modal) dialogue = p;
        if (p == &taker) continue;
        for (const UiItem& item : items) {
            // The climb goes outwards and overwrites earlier finds, so the outermost drawn widget
            // over the point wins.
            if (item.object == p && item.rect.contains(x, y)) cover = p;
        }
    }
    return dialogue != nullptr ? *dialogue : *cover;
}

}  // namespace

std::string canvas_point(float x, float y) {
    // %g keeps six significant digits and drops trailing zeros: 960 gives "960" and 1234.567 gives
    // "1234.57".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g,%g", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

TapTarget TapTarget::of(const Scene& scene, const GameObject& object) {
    TapTarget t;
    if (object.destroyed() || !object.active_in_hierarchy()) {
        t.problem = inactive_reason(object);
        return t;
    }
    const auto* button = object.get_component<Button>();
    const UiItem* drawn = nullptr;
    const std::vector<UiItem> items = UiTraversal::collect(scene);
    for (const UiItem& item : items) {
        if (item.object == &object) drawn = &item;
    }
    if (drawn == nullptr) {
        t.problem = object.name() + " is not drawn on the screen (no widget)";
        return t;
    }
    t.drawn = true;
    t.rect = drawn->rect;
    // A widget at 100,200 sized 50 by 40 is tapped at 125,220.
    t.x = drawn->rect.x + drawn->rect.w * 0.5f;
    t.y = drawn->rect.y + drawn->rect.h * 0.5f;
    const std::string at = " at " + canvas_point(t.x, t.y);
    if (button != nullptr && !button->interactable) {
        t.problem = object.name() + " is not interactable";
    } else if (!(drawn->rect.w > 0.0f && drawn->rect.h > 0.0f)) {
        // Written as a negated test so that negative sizes, which a mirroring scale produces, and
        // NaN land here too.
        t.problem = object.name() + " has no size on the screen" + at;
    } else if (!Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight}.contains(t.x, t.y)) {
        t.problem = object.name() + " is off the screen" + at;
    } else {
        const PointerRouter::Taker taker = PointerRouter::taker_at(scene, t.x, t.y);
        // Without the null test, a plain widget would count as reached wherever the taker has no
        // button either, because two null pointers compare equal.
        const bool reached = taker.object == &object || (button != nullptr && taker.button == button);
        if (!reached && taker.object != nullptr) {
            const GameObject& cover = cover_of(*taker.object, object, items, t.x, t.y);
            t.problem = cover.name() + " covers " + object.name() + at;
            // A button or a control on it is worth naming; the plate behind a dialogue is not.
            if (&cover != taker.object && (taker.button != nullptr || taker.control != nullptr)) {
                t.problem += " (" + taker.object->name() + " on it takes the finger)";
            }
        } else if (!reached) {
            // Skipping three characters turns " at 125,220" into " 125,220", since the sentence
            // already has its own "at".
            t.problem = "nothing on the screen takes a finger at" + at.substr(3) + ", where " + object.name() + " is drawn";
        }
    }
    return t;
}

}  // namespace platform
