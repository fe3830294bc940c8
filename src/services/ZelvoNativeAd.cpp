/*
 * Requests a native ad for its own object on enable and hides it on a switch-off, not on a
 * teardown; a missing facade is passed over without an error line.
 */
#include "services/ZelvoNativeAd.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void ZelvoNativeAd::on_enable() {
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->ShowNativeAd(game_object(), sceneIndex);
}

void ZelvoNativeAd::on_disable() {
    if (!switched_off(*this)) return;
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->HideNativeAd(sceneIndex);
}
