#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace platform {

class Button : public Widget {
public:
    using Widget::Widget;

    bool interactable = true;
    std::string label;

    void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // A tap: reaches the listeners only when the object is active in the
    // hierarchy and the button interactable. True when it was delivered.
    bool click();
    std::size_t listener_count() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
