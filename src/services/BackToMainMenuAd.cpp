/*
 * Shows a banner on each enable, after an interstitial once isBack is set; without a facade isBack
 * stays unchanged.
 */
#include "services/BackToMainMenuAd.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void BackToMainMenuAd::on_enable() {
    ZelvoAds* ads = facade_for(*this);
    if (ads == nullptr) return;
    if (isBack) ads->ShowInterstitial(sceneIndex);
    ads->ShowSmartBanner(sceneIndex);
    isBack = true;
}
