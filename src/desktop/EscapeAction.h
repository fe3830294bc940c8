#pragma once

namespace platform {

class Button;
class Scene;

// What the Escape key (a phone's back key) presses. In the play scene, the
// one that has a "pause_Button", it pauses: that button is clicked while it
// is active, and nothing happens while it is hidden (already paused, or a
// dialogue is up). Anywhere else it goes back: the topmost active,
// interactable button whose name begins with "Back" or contains "_Back"
// (any letter case: "Back_Pressed", "Backbtn", "Level_Back_Button"), or
// whose label reads "Back" (a link named after the scene it opens).
// The key also reaches the engine's key state either way.
class EscapeAction {
public:
    static Button* target(const Scene& scene);
    // Clicks the target; false when there was none.
    static bool apply(Scene& scene);
};

}  // namespace platform
