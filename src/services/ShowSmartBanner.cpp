/*
 * Requests the banner on each enable; without a facade only an error line results.
 */
#include "services/ShowSmartBanner.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void ShowSmartBanner::on_enable() {
    if (ZelvoAds* ads = facade_for(*this)) ads->ShowSmartBanner(sceneIndex);
}
