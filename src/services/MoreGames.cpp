#include "services/MoreGames.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void MoreGames::start() {
    MoreAppsButton = game_object().get_component<platform::Button>();
    if (MoreAppsButton == nullptr) {
        platform::log_error("MoreGames on " + game_object().path() + " has no button to bind");
        return;
    }
    // The facade of this moment is bound: later clicks go to it.
    if (ZelvoAds* ads = facade_for(*this)) MoreAppsButton->add_listener([ads] { ads->MoreApps(); });
}
