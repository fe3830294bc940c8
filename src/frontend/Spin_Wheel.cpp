#include "frontend/Spin_Wheel.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioIM.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreChange.h"
#include "platform/ui/Text.h"
#include "state/Coins.h"
#include "state/SpinWheelWait.h"
#include "state/StoredKeys.h"
#include "state/Wrapping.h"

namespace {

// With a prize count divisible by 3, the starting slices repeat early: six prizes give 3, 0, 3, 0.
constexpr std::int32_t kSlicesOn = 3;
constexpr std::int32_t kOwned = 1;

}  // namespace

void Spin_Wheel::start() {
    platform::GameObject* holder = scene().find("Script_Holder");
    audio_ = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    const std::int32_t wait = SpinWheelWait::read(engine().store());
    if (wait > 0) Prize_Text->text = next_spin_text(wait);
}

void Spin_Wheel::update() {
    if (!spinning()) return;
    const float dt = engine().time().delta_time();
    angle_ = std::fmod(angle_ + speed_ * dt, 360.0f);
    speed_ = std::max(0.0f, speed_ - slow_down_ * dt);
    // Each frame moves at the speed it began with, so the steps add up to slightly more than the
    // planned turn. The last frame sets the exact angle instead.
    if (!spinning()) angle_ = stop_angle_;
    // Clockwise as seen by the camera in front of the wheel.
    Wheel->transform().set_local_euler({0, 0, -angle_});
    // True only in the frame where the wheel stops, because later frames return at the top; the
    // text and sound therefore come once per spin.
    if (!spinning()) {
        const Prize& won = Prizes[target_];
        Prize_Text->text = won.name + "!";
        Prize_Note->text = won.item.empty() ? "Coins to spend in the shop!" : "It's yours: find it in the shop!";
        if (audio_ != nullptr) audio_->playCompleteSound();
    }
}

void Spin_Wheel::Spin_Pressed() {
    if (spinning() || Prizes.empty()) return;
    platform::KeyValueStore& store = engine().store();
    const std::int32_t wait = SpinWheelWait::read(store);
    if (wait > 0) {
        Prize_Text->text = next_spin_text(wait);
        Prize_Note->text.clear();
        platform::log_plain("Prize wheel: the next spin in " + std::to_string(wait) + " s of play");
        return;
    }
    const auto count = static_cast<std::int64_t>(Prizes.size());
    const std::int32_t spins = std::max(0, store.get_int(StoredKeys::Spin_Wheel_Count));
    const std::int64_t first = (static_cast<std::int64_t>(spins) * kSlicesOn + kSlicesOn) % count;
    // Coins always pay; an item only while it is not the child's yet.
    target_ = static_cast<std::size_t>(first);
    for (std::int64_t step = 0; step < count; ++step) {
        const auto at = static_cast<std::size_t>((first + step) % count);
        if (payable(Prizes[at])) {
            target_ = at;
            break;
        }
    }
    // The prize, the wait and the count together: a kill between them would
    // pay the same spin again on the next start.
    platform::StoreChange change(store);
    pay(Prizes[target_], change);
    SpinWheelWait::write(change, SpinWheelWait::kSeconds);
    change.set_int(StoredKeys::Spin_Wheel_Count, Wrapping::add(spins, 1));
    change.commit();

    // Slowing evenly to a stop covers half of start speed × time; it stops
    // with the prize's slice under the pointer at the top.
    const float slice = 360.0f / static_cast<float>(count);
    stop_angle_ = std::fmod(360.0f - slice * static_cast<float>(target_), 360.0f);
    const float on = std::fmod(stop_angle_ - angle_ + 720.0f, 360.0f);
    const float turn = 360.0f * static_cast<float>(Full_Turns) + on;
    speed_ = 2.0f * turn / Spin_Seconds;
    slow_down_ = speed_ / Spin_Seconds;
    Prize_Text->text = "...";
    Prize_Note->text.clear();
}

const Spin_Wheel::Prize* Spin_Wheel::prize_at_top() const {
    if (Prizes.empty()) return nullptr;
    const float slice = 360.0f / static_cast<float>(Prizes.size());
    // Turning clockwise brings the pictures to the left of the top under the pointer.
    const float under_pointer = std::fmod(360.0f - angle_ + slice / 2, 360.0f);
    // The half slice added above centres each picture on its angle: at 225 degrees with eight
    // prizes, 157.5 / 45 gives index 3. The remainder keeps a value rounded up to a full circle in
    // range.
    return &Prizes[static_cast<std::size_t>(under_pointer / slice) % Prizes.size()];
}

std::string Spin_Wheel::next_spin_text(std::int32_t seconds_left) {
    // Rounds up to whole minutes and shows at least one: 60 seconds give 1, 61 give 2, and 0 gives
    // 1.
    const std::int32_t minutes = (std::max(seconds_left, 1) + 59) / 60;
    return "Next spin after " + std::to_string(minutes) + (minutes == 1 ? " more minute" : " more minutes") +
           " of play!";
}

bool Spin_Wheel::payable(const Prize& prize) const {
    return prize.item.empty() || engine().store().get_int(prize.item) != kOwned;
}

void Spin_Wheel::pay(const Prize& prize, platform::KeyValueStore& store) {
    if (prize.item.empty()) {
        Coins::add(store, prize.coins);
    } else {
        store.set_int(prize.item, kOwned);
    }
    platform::log_plain("Prize wheel: " + prize.name);
}
