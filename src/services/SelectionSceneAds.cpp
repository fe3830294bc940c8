/*
 * Requests an interstitial and then a banner, both under sceneIndex, whenever the object is
 * enabled.
 */
#include "services/SelectionSceneAds.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void SelectionSceneAds::on_enable() {
    ZelvoAds* ads = facade_for(*this);
    if (ads == nullptr) return;
    ads->ShowInterstitial(sceneIndex);
    ads->ShowSmartBanner(sceneIndex);
}
