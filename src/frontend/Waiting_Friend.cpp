#include "frontend/Waiting_Friend.h"

#include <cmath>
#include <string>

#include "frontend/Player_Selection_IM.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"

namespace {

constexpr platform::Color kLit = platform::Color::rgb(255, 215, 60);
constexpr platform::Color kOut = platform::Color::rgb(255, 255, 255, 0.25f);

}  // namespace

void Waiting_Friend::update() {
    // The friend the child picked: the stored choice (1..8), read afresh.
    const int stored = engine().store().get_int(StoredKeys::Selected_Gun);
    const int friend_index = stored >= 1 && stored <= static_cast<int>(Wavers.size()) ? stored - 1
                                                                                      : Selection->shown_index();
    if (friend_index != waving_) {
        for (std::size_t i = 0; i < Wavers.size(); ++i) Wavers[i]->set_active(static_cast<int>(i) == friend_index);
        waving_ = friend_index;
    }

    const int seconds = static_cast<int>(std::ceil(Selection->seconds_left() - 1e-6));
    if (seconds == shown_seconds_) return;
    shown_seconds_ = seconds;
    Time_Left->text = std::to_string(seconds);
    for (std::size_t i = 0; i < Stars.size(); ++i) Stars[i]->color = static_cast<int>(i) < seconds ? kLit : kOut;
}

// Only when the loading screen is switched off: as the scene ends, the
// flags stay as they were and nothing needs hiding.
void Waiting_Friend::on_disable() {
    if (game_object().active_in_hierarchy()) return;
    for (platform::GameObject* waver : Wavers) waver->set_active(false);
    waving_ = -1;
    shown_seconds_ = -1;
}
