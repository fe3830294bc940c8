/*
 * Keeps a text record of ad requests and a model of what they put on screen, with or without a
 * real service behind it. An operation passes through request(), which stores the text and may
 * throw the injected failure, then goes to inner_ if there is one, and last updates screen_. An
 * exception on the way therefore leaves the request recorded but the screen state as it was. The
 * two address lookups skip the record.
 */
#include "platform/services/RecordingAdService.h"

#include <utility>

#include "platform/services/AdRequestText.h"
#include "platform/services/ServiceError.h"

namespace platform {

RecordingAdService::RecordingAdService(std::string rate_us_address, std::string more_apps_address)
    : rate_us_address_(std::move(rate_us_address)), more_apps_address_(std::move(more_apps_address)) {}

// The address members stay empty here, since the lookups are answered by the inner service.
RecordingAdService::RecordingAdService(std::unique_ptr<AdService> inner) : inner_(std::move(inner)) {}

// Stored before the check, so a failing request still counts: with fail set, show_banner(3) adds
// its text to requests_, then throws before screen_ changes.
void RecordingAdService::request(std::string text) {
    requests_.push_back(std::move(text));
    check_failure();
}

void RecordingAdService::check_failure() const {
    // With an inner service fail_ has no effect; failures then come from that service.
    if (fail_ && inner_ == nullptr) {
        throw ServiceError(kInjectedFailure);
    }
}

// Each request: written down, passed on (which may throw), then on screen.

void RecordingAdService::initialise(bool consent) {
    request(AdRequestText::initialise(consent));
    if (inner_) inner_->initialise(consent);
    screen_.initialise(consent);
}

void RecordingAdService::show_banner(std::int32_t placement) {
    request(AdRequestText::show_banner(placement));
    if (inner_) inner_->show_banner(placement);
    screen_.show_banner(placement);
}

void RecordingAdService::hide_banner() {
    request(AdRequestText::hide_banner());
    if (inner_) inner_->hide_banner();
    screen_.hide_banner();
}

// Leaves screen_ alone: an interstitial is recorded and passed on, but has no on-screen state
// here.
void RecordingAdService::show_interstitial(std::int32_t placement) {
    request(AdRequestText::show_interstitial(placement));
    if (inner_) inner_->show_interstitial(placement);
}

void RecordingAdService::show_native(const std::string& panel_path, std::int32_t placement) {
    request(AdRequestText::show_native(panel_path, placement));
    if (inner_) inner_->show_native(panel_path, placement);
    screen_.show_native(panel_path, placement);
}

void RecordingAdService::hide_native(std::int32_t placement) {
    request(AdRequestText::hide_native(placement));
    if (inner_) inner_->hide_native(placement);
    screen_.hide_native(placement);
}

void RecordingAdService::show_icon(const std::string& object_path, std::int32_t placement) {
    request(AdRequestText::show_icon(object_path, placement));
    if (inner_) inner_->show_icon(object_path, placement);
    screen_.show_icon(object_path, placement);
}

void RecordingAdService::hide_icon(const std::string& object_path, std::int32_t placement) {
    request(AdRequestText::hide_icon(object_path, placement));
    if (inner_) inner_->hide_icon(object_path, placement);
    screen_.hide_icon(object_path, placement);
}

void RecordingAdService::show_rewarded_video(std::int32_t placement) {
    request(AdRequestText::show_rewarded_video(placement));
    if (inner_) inner_->show_rewarded_video(placement);
    screen_.show_rewarded_video(placement);
}

void RecordingAdService::load_rewarded_video(std::int32_t placement) {
    request(AdRequestText::load_rewarded_video(placement));
    if (inner_) inner_->load_rewarded_video(placement);
    screen_.load_rewarded_video(placement);
}

// A question, but recorded like a request. The inner service's answer wins; screen_ is asked only
// when there is none.
bool RecordingAdService::is_rewarded_video_available(std::int32_t placement) {
    request(AdRequestText::is_rewarded_video_available(placement));
    if (inner_) return inner_->is_rewarded_video_available(placement);
    return screen_.rewarded_video_available(placement);
}

// Not recorded, but with no inner service it still throws when fail is set.
std::string RecordingAdService::rate_us_address() {
    if (inner_) return inner_->rate_us_address();
    check_failure();
    return rate_us_address_;
}

std::string RecordingAdService::more_apps_address() {
    if (inner_) return inner_->more_apps_address();
    check_failure();
    return more_apps_address_;
}

}  // namespace platform
