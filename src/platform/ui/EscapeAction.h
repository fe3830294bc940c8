#pragma once

namespace platform {

class Button;
class Scene;

// What the Escape key (a phone's back key) presses, by the roles the scene
// gives its buttons. In a scene that has a Pause button it pauses: that
// button is clicked while it is shown and interactable, and nothing happens
// while it is hidden (already paused, or a dialogue is up). Anywhere else it
// goes back: the topmost shown, interactable Back button.
class EscapeAction {
public:
    static Button* target(const Scene& scene);
    // Clicks the target; false when there was none.
    static bool apply(Scene& scene);
};

}  // namespace platform
