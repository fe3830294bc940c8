/*
 * Shows an icon ad on enable and keeps it cycling through a timed sequence that hides it, shows it
 * again and starts its own successor.
 */
#include "services/ZelvoIconAd.h"

#include "services/PlacementSupport.h"
#include "services/ZelvoAds.h"

void ZelvoIconAd::show() {
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->ShowAdIcon(game_object(), sceneIndex);
}

void ZelvoIconAd::hide() {
    // Asks Instance directly, so a missing facade passes without the error line facade_for would
    // write.
    if (ZelvoAds* ads = ZelvoAds::Instance()) ads->HideAdIcon(game_object(), sceneIndex);
}

void ZelvoIconAd::on_enable() {
    show();
    start_sequence(DelayForAdIcon());
}

void ZelvoIconAd::on_disable() {
    if (!switched_off(*this)) return;
    hide();
    // Ends the pending refresh, whose show() must not follow the hide above.
    stop_all_sequences();
}

void ZelvoIconAd::on_destroy() { hide(); }

platform::Sequence ZelvoIconAd::DelayForAdIcon() {
    co_await platform::wait_seconds(8.0);
    hide();
    co_await platform::wait_seconds(0.5);
    show();
    // Each round starts the next as a new sequence and then ends, instead of looping.
    start_sequence(DelayForAdIcon());
}
