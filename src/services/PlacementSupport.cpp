/*
 * Two helpers for the ad placements: one tells a switch-off from a teardown by the active flag,
 * the other fetches the facade and logs an error when there is none.
 */
#include "services/PlacementSupport.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "services/ZelvoAds.h"

bool switched_off(const platform::Component& placement) { return !placement.game_object().active_in_hierarchy(); }

ZelvoAds* facade_for(const platform::Component& placement) {
    ZelvoAds* ads = ZelvoAds::Instance();
    if (ads == nullptr) {
        platform::log_error("No ZelvoAds in scene '" + placement.scene().name() + "' for " + placement.type_name() +
                            " on " + placement.game_object().path());
    }
    // Still null after the error line, so callers must check before use.
    return ads;
}
