/*
 * Flattens a scene's object tree into the list of widgets to draw and hit-test. Walk goes down
 * from each root, handing position, scale, opacity, canvas order and modal state to the children
 * by value, so what one branch changes does not leak into its siblings. A final sort by canvas
 * order puts the list in drawing order.
 */
#include "platform/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Maps a node's unscaled canvas coordinates to drawn ones: p' = p * s + t.
struct Affine {
    // Positions are summed unscaled and mapped once at the end, so an offset of 10 under a parent
    // scaled by 2 moves the drawn widget by 20.
    float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;
    float x(float v) const { return v * sx + tx; }
    float y(float v) const { return v * sy + ty; }
};

struct Walk {
    std::vector<UiItem>& out;

    void visit(GameObject& obj, float origin_x, float origin_y, Affine affine, float opacity, int canvas,
               UiModal modal) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!obj.active_in_hierarchy() || obj.destroyed()) return;
        // A nested canvas replaces the order it inherited, so its widgets may be sorted away from
        // their parent's.
        if (const Canvas* c = obj.get_component<Canvas>()) canvas = c->sort_order;
        const Vec3& offset = obj.transform().local_position();
        const Vec3& scale = obj.transform().local_scale();
        float ox = origin_x + offset.x;
        float oy = origin_y + offset.y;
        Widget* widget = obj.get_component<Widget>();
        if (widget != nullptr) {
            const Rect local{ox + widget->rect.x, oy + widget->rect.y, widget->rect.w, widget->rect.h};
            // Scale about the widget's own centre, for it and everything below it.
            const float cx = local.x + local.w * 0.5f;
            const float cy = local.y + local.h * 0.5f;
            Affine inner = affine;
            // Keeps the centre in place: with cx 100, scale 2 and no outer transform, tx is -100
            // and 100 maps back to 100. It reads the outer affine, which is why the result is
            // built in a separate copy.
            inner.tx = affine.x(cx - cx * scale.x);
            inner.ty = affine.y(cy - cy * scale.y);
            inner.sx = affine.sx * scale.x;
            inner.sy = affine.sy * scale.y;
            affine = inner;
            if (auto* panel = dynamic_cast<Panel*>(widget)) {
                opacity *= panel->opacity();
                // A dialogue on its way out lets go of everything in it, even a dialogue it holds.
                if (panel->modal && modal != UiModal::Closing) modal = panel->closing() ? UiModal::Closing : UiModal::Open;
            }
            UiItem item;
            item.object = &obj;
            item.widget = widget;
            item.kind = kind_of(*widget);
            item.rect = {affine.x(local.x), affine.y(local.y), local.w * affine.sx, local.h * affine.sy};
            // Mirrored widgets have negative factors, so sizes are compared without their sign.
            item.scale = std::min(std::abs(affine.sx), std::abs(affine.sy));
            item.opacity = opacity;
            item.canvas_order = canvas;
            item.modal = modal;
            out.push_back(item);
            // Children start from this widget's unscaled corner, because the affine they receive
            // already carries the scale.
            ox = local.x;
            oy = local.y;
        }
        for (GameObject* child : obj.children()) visit(*child, ox, oy, affine, opacity, canvas, modal);
    }

    static UiKind kind_of(Widget& w) {
        // The first match wins, so a joystick gets its own kind before the general follows_pointer
        // test.
        if (dynamic_cast<Button*>(&w) != nullptr) return UiKind::Button;
        if (dynamic_cast<Joystick*>(&w) != nullptr) return UiKind::Joystick;
        if (dynamic_cast<Text*>(&w) != nullptr) return UiKind::Text;
        if (dynamic_cast<Image*>(&w) != nullptr) return UiKind::Image;
        if (dynamic_cast<Panel*>(&w) != nullptr) return UiKind::Panel;
        return w.follows_pointer() ? UiKind::Control : UiKind::Other;
    }
};

}  // namespace

std::vector<UiItem> UiTraversal::collect(const Scene& scene) {
    std::vector<UiItem> out;
    Walk walk{out};
    for (const auto& obj : scene.objects()) {
        // Children are reached through their parents; starting from them as well would list them
        // twice.
        if (obj->parent() == nullptr) walk.visit(*obj, 0.0f, 0.0f, Affine{}, 1.0f, 0, UiModal::None);
    }
    // The sort has to be stable: widgets with equal canvas order must keep their depth-first
    // order, or a child could end up beneath its parent.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiItem& a, const UiItem& b) { return a.canvas_order < b.canvas_order; });
    return out;
}

}  // namespace platform
