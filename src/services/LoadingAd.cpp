#include "services/LoadingAd.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void LoadingAd::on_enable() {
    if (ZelvoAds* ads = facade_for(*this)) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::on_disable() {
    if (!switched_off(*this)) return;
    if (ZelvoAds* ads = facade_for(*this)) ads->HideBanner();
}

// When the scene ends its facade may already be gone, and so is any banner
// worth hiding: no facade is no fault here.
void LoadingAd::on_destroy() {
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->HideBanner();
}
