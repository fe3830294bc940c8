#include "services/PrivacyPolicyAd.h"

#include "platform/core/Log.h"
#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void PrivacyPolicyAd::on_enable() {
    // 0 is what an unset index reads; the requests still go out with it.
    if (sceneIndex == 0) platform::log_error("Add Scene Index in PrivacyPolicyAd");
    if (ZelvoAds* ads = facade_for(*this)) ads->HideBanner();
}

void PrivacyPolicyAd::on_disable() {
    if (!switched_off(*this)) return;
    if (ZelvoAds* ads = facade_for(*this)) ads->ShowSmartBanner(sceneIndex);
}
