/*
 * Reads the value in force through `current` on each late update and lays the frame and the tick
 * badge against the matching button's rectangle, or hides both when no match with a widget is
 * found.
 */
#include "frontend/Choice_Mark.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

void Choice_Mark::late_update() {
    // With no reader set the value counts as 0, so a choice of value 0 is still marked.
    const std::int32_t now = current ? current() : 0;
    platform::GameObject* button = nullptr;
    for (const Choice& choice : choices) {
        // The loop runs on after a match: if two choices share a value, the later one is marked.
        if (choice.value == now) button = choice.button;
    }
    marked_ = button;
    const platform::Widget* chosen = button != nullptr ? button->get_component<platform::Widget>() : nullptr;
    Frame->set_active(chosen != nullptr);
    Tick->set_active(chosen != nullptr);
    if (chosen == nullptr) return;
    const platform::Rect r = chosen->rect;
    if (auto* frame = Frame->get_component<platform::Widget>()) {
        frame->rect = {r.x - kFrameMargin, r.y - kFrameMargin, r.w + 2 * kFrameMargin, r.h + 2 * kFrameMargin};
    }
    if (auto* tick = Tick->get_component<platform::Widget>()) {
        // On the top right corner, a quarter outside the button.
        tick->rect.x = r.x + r.w - tick->rect.w * 0.75f;
        tick->rect.y = r.y - tick->rect.h * 0.25f;
    }
}

platform::GameObject* Choice_Mark::marked() const { return marked_; }
