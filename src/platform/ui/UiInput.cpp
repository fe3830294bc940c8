/*
 * Passes pointer and key events to the running scene's widgets. Pointer calls get their scene
 * through scene(), which first drops records left by an earlier load, so the router does not touch
 * widgets that are gone.
 */
#include "platform/ui/UiInput.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/EscapeAction.h"
#include "platform/ui/WindowEvent.h"

namespace platform {

Scene* UiInput::scene() {
    if (engine_.scenes().loads_done() != loads_seen_) {
        loads_seen_ = engine_.scenes().loads_done();
        router_.forget_all();  // its widgets are gone with it
    }
    return engine_.scenes().current();
}

void UiInput::pointer_down(std::int64_t pointer, float x, float y) {
    if (pointer != WindowEvent::kMouse) engine_.input().note_touch();
    engine_.input().note_press();
    if (Scene* s = scene()) router_.press(*s, pointer, x, y);
}

void UiInput::pointer_moved(std::int64_t pointer, float x, float y) {
    if (Scene* s = scene()) router_.move(*s, pointer, x, y);
}

bool UiInput::pointer_up(std::int64_t pointer, float x, float y) {
    Scene* s = scene();
    return s != nullptr && router_.release(*s, pointer, x, y);
}

void UiInput::cancel_all() {
    // Called only for its side effect: after a load, the old records must be forgotten before
    // cancel_all makes held controls let go.
    scene();
    router_.cancel_all();
}

bool UiInput::holding(std::int64_t pointer) {
    scene();
    return router_.holding(pointer);
}

void UiInput::key_went_down(Scene& s, Key key) {
    if (key == Key::Escape) EscapeAction::apply(s);
}

}  // namespace platform
