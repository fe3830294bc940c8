/*
 * Sums the rectangle offsets of the ancestor widgets; transform positions and scales are left out,
 * unlike in UiTraversal's drawn rectangles.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"

namespace platform {

Rect Widget::canvas_rect() const {
    Rect r = rect;
    for (GameObject* p = game_object().parent(); p != nullptr; p = p->parent()) {
        if (const Widget* w = p->get_component<Widget>()) {
            r.x += w->rect.x;
            r.y += w->rect.y;
        }
    }
    return r;
}

}  // namespace platform
