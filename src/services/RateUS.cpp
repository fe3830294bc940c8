#include "services/RateUS.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void RateUS::start() {
    RateUSButton = game_object().get_component<platform::Button>();
    if (RateUSButton == nullptr) {
        platform::log_error("RateUS on " + game_object().path() + " has no button to bind");
        return;
    }
    // The facade of this moment is bound: later clicks go to it.
    if (ZelvoAds* ads = facade_for(*this)) RateUSButton->add_listener([ads] { ads->RateUs(); });
}
