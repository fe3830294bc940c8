#pragma once

#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

class Button;
class GameObject;
class Image;
class Joystick;
class Panel;
class Scene;
class Text;
class Widget;

// Control: any other widget that follows the finger on it (a pedal, a wheel).
enum class UiKind { Panel, Button, Image, Text, Joystick, Control, Other };

// Where a widget stands to the modal panels around it (see Panel::modal): in
// one that is shown, so it takes every tap that lands on it; in one that is
// fading out, so it takes none; or in none.
enum class UiModal { None, Open, Closing };

struct UiItem {
    GameObject* object = nullptr;
    Widget* widget = nullptr;
    UiKind kind = UiKind::Other;
    Rect rect;             // where it is drawn, canvas units, transform offsets and scale applied
    float scale = 1.0f;    // the smaller of the accumulated x and y scales (for text and corners)
    float opacity = 1.0f;  // panels' opacities multiplied down the hierarchy
    int canvas_order = 0;
    UiModal modal = UiModal::None;
};

// The visible widgets of a scene in drawing order, bottom first: canvases
// by sort order (build order among equals), inside each the objects depth
// first in child order. The UI pass draws this list and the pointer
// routing hit-tests it from the top, so both always agree.
class UiTraversal {
public:
    static std::vector<UiItem> collect(const Scene& scene);
};

}  // namespace platform
