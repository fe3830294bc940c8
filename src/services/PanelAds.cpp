/*
 * Swaps banners around a panel: PanelAdsIndex while it is up, SmartBannerIndex once it is switched
 * off; a teardown with the scene requests nothing.
 */
#include "services/PanelAds.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void PanelAds::on_enable() {
    ZelvoAds* ads = facade_for(*this);
    if (ads == nullptr) return;
    ads->ShowSmartBanner(PanelAdsIndex);
    ads->ShowInterstitial(PanelAdsIndex);
}

void PanelAds::on_disable() {
    if (!switched_off(*this)) return;
    if (ZelvoAds* ads = facade_for(*this)) ads->ShowSmartBanner(SmartBannerIndex);
}
