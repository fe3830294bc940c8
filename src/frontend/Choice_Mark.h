#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// Shows which of a panel's buttons is the choice in force: a bright frame
// behind that button and a tick badge on its corner, moved whenever the
// choice changes (read every frame while the panel is up). The frame and the
// badge are widgets beside the buttons, under the same parent: the frame
// built before the buttons so that it lies behind them, the badge after.
class Choice_Mark : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    struct Choice {
        std::int32_t value;
        platform::GameObject* button;
    };

    std::function<std::int32_t()> current;
    std::vector<Choice> choices;
    platform::Ref<platform::GameObject> Frame{this, "Frame"};
    platform::Ref<platform::GameObject> Tick{this, "Tick"};

    // How far the frame reaches beyond the button, canvas units.
    static constexpr float kFrameMargin = 14.0f;

    void late_update() override;
    // The button marked now, or null.
    platform::GameObject* marked() const;

private:
    platform::GameObject* marked_ = nullptr;
};
