#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// The park's coin balance on screen, kept up with the store.
class Coin_Counter : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<platform::Text> Amount{this, "Amount"};

    void start() override;
    void update() override;

private:
    std::int32_t shown_ = -1;
};

// A "+N" that rises from where coins were earned and fades away, on real
// time, so that it also plays while the park stands still at the end of a
// level. Its object stays off until shown.
class Coin_Pop : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<platform::Text> Label{this, "Label"};
    static constexpr float kSeconds = 1.4f;
    static constexpr float kRise = 70.0f;  // canvas units

    void show(std::int32_t coins);
    void update() override;
    bool showing() const { return elapsed_ < kSeconds; }

private:
    float elapsed_ = kSeconds;
    float start_y_ = 0.0f;
    bool placed_ = false;
};
