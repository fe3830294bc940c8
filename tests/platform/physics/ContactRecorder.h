#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

// Writes "<own object> enter|exit <other object>", with ":<other's tag at
// callback time>" after it when asked, and may run an action on an enter.
class ContactRecorder : public platform::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& journal, bool with_tags = true)
        : journal_(journal), with_tags_(with_tags) {}
    std::function<void(platform::Collider&)> on_enter_do;

    void on_trigger_enter(platform::Collider& other) override {
        note("enter", other);
        if (on_enter_do) on_enter_do(other);
    }
    void on_trigger_exit(platform::Collider& other) override { note("exit", other); }

private:
    void note(const char* what, platform::Collider& other) {
        std::string line = game_object().name() + " " + what + " " + other.game_object().name();
        if (with_tags_) line += ":" + other.game_object().tag();
        journal_.push_back(line);
    }
    std::vector<std::string>& journal_;
    bool with_tags_;
};
