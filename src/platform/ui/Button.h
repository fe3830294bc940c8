#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

namespace platform {

// What a button is to the back key (Escape, a phone's back key): the
// screen's way back, or the play scene's pause.
enum class ButtonRole { None, Back, Pause };

class Button : public Widget {
public:
    using Widget::Widget;

    bool interactable = true;
    std::string label;
    // Drawn beside the label, on the button's left (Plain: none).
    ImageKind picture = ImageKind::Plain;
    ButtonRole role = ButtonRole::None;

    void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // A tap: reaches the listeners only when the object is active in the
    // hierarchy and the button interactable. True when it was delivered.
    bool click();
    std::size_t listener_count() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
