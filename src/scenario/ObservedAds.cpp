/*
 * Wraps another ads service and notes each request as text before passing it on with the same
 * arguments. Noting first means a request is on record whatever the inner service then does, and
 * it comes ahead of requests that the inner call might itself set off. The wording comes from
 * AdRequestText, so a new request needs a text there as well as a forwarding method here.
 */
#include "scenario/ObservedAds.h"

#include "platform/services/AdRequestText.h"

void ObservedAds::initialise(bool consent) {
    note(platform::AdRequestText::initialise(consent));
    inner_->initialise(consent);
}

void ObservedAds::show_banner(std::int32_t placement) {
    note(platform::AdRequestText::show_banner(placement));
    inner_->show_banner(placement);
}

void ObservedAds::hide_banner() {
    note(platform::AdRequestText::hide_banner());
    inner_->hide_banner();
}

void ObservedAds::show_interstitial(std::int32_t placement) {
    note(platform::AdRequestText::show_interstitial(placement));
    inner_->show_interstitial(placement);
}

void ObservedAds::show_native(const std::string& panel_path, std::int32_t placement) {
    note(platform::AdRequestText::show_native(panel_path, placement));
    inner_->show_native(panel_path, placement);
}

void ObservedAds::hide_native(std::int32_t placement) {
    note(platform::AdRequestText::hide_native(placement));
    inner_->hide_native(placement);
}

void ObservedAds::show_icon(const std::string& object_path, std::int32_t placement) {
    note(platform::AdRequestText::show_icon(object_path, placement));
    inner_->show_icon(object_path, placement);
}

void ObservedAds::hide_icon(const std::string& object_path, std::int32_t placement) {
    note(platform::AdRequestText::hide_icon(object_path, placement));
    inner_->hide_icon(object_path, placement);
}

void ObservedAds::show_rewarded_video(std::int32_t placement) {
    note(platform::AdRequestText::show_rewarded_video(placement));
    inner_->show_rewarded_video(placement);
}

void ObservedAds::load_rewarded_video(std::int32_t placement) {
    note(platform::AdRequestText::load_rewarded_video(placement));
    inner_->load_rewarded_video(placement);
}

// Asking is noted like any other request, so polling for a video adds an entry each time. The
// inner service's answer is returned unchanged and is not part of the note.
bool ObservedAds::is_rewarded_video_available(std::int32_t placement) {
    note(platform::AdRequestText::is_rewarded_video_available(placement));
    return inner_->is_rewarded_video_available(placement);
}
