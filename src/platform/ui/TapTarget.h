#pragma once

#include <string>

#include "platform/ui/Rect.h"

namespace platform {

class GameObject;
class Scene;

// Where a finger must land to reach a widget as a child would: the centre
// of the widget as drawn (slides and pulses included). It cannot be reached
// when its object is inactive, a button is greyed out, the centre lies off
// the 1920×1080 canvas, or something else takes a finger there (a dialogue,
// a button on top).
struct TapTarget {
    float x = 0.0f;
    float y = 0.0f;
    bool drawn = false;  // the widget is on the canvas (x, y is its centre), reachable or not
    Rect rect;           // where it is drawn, when it is
    // Empty when a finger at (x, y) reaches the widget; otherwise why not,
    // naming the object ("Exit_Panel covers LoadScene3 at 960,575").
    std::string problem;

    static TapTarget of(const Scene& scene, const GameObject& object);
};

// A canvas point as messages and recordings write it: "960,575", "12.5,80".
std::string canvas_point(float x, float y);

}  // namespace platform
