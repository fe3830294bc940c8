#pragma once

namespace platform {

class Button;
class Scene;

// What the Escape key (a phone's back key) presses, by the roles the scene
// gives its buttons. A dialogue in front (the topmost shown modal panel)
// goes first: its topmost shown, interactable Back button (its close, OK or
// "no", the pause panel's Play), or nothing when it has none (a result).
// With no dialogue up, in a scene that has a Pause button it pauses: that
// button is clicked while it is shown and interactable, and nothing happens
// while it is hidden. Anywhere else it goes back: the topmost shown,
// interactable Back button. A dialogue fading out is no longer in front.
class EscapeAction {
public:
    static Button* target(const Scene& scene);
    // Clicks the target; false when there was none.
    static bool apply(Scene& scene);
};

}  // namespace platform
