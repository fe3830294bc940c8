#include "platform/services/RecordingAdService.h"

#include <utility>

#include "platform/services/AdRequestText.h"
#include "platform/services/ServiceError.h"

namespace platform {

RecordingAdService::RecordingAdService(std::string rate_us_address, std::string more_apps_address)
    : rate_us_address_(std::move(rate_us_address)),
      more_apps_address_(std::move(more_apps_address)) {}

void RecordingAdService::request(std::string text) {
    requests_.push_back(std::move(text));
    check_failure();
}

void RecordingAdService::check_failure() const {
    if (fail_) {
        throw ServiceError(kInjectedFailure);
    }
}

void RecordingAdService::initialise(bool consent) {
    request(AdRequestText::initialise(consent));
    initialised_ = true;
    consent_ = consent;
}

void RecordingAdService::show_banner(std::int32_t placement) {
    request(AdRequestText::show_banner(placement));
    banner_shown_ = true;
    banner_placement_ = placement;
}

void RecordingAdService::hide_banner() {
    request(AdRequestText::hide_banner());
    banner_shown_ = false;
}

void RecordingAdService::show_interstitial(std::int32_t placement) {
    request(AdRequestText::show_interstitial(placement));
}

void RecordingAdService::show_native(const std::string& panel_path, std::int32_t placement) {
    request(AdRequestText::show_native(panel_path, placement));
    native_ads_.insert_or_assign(placement, panel_path);
}

void RecordingAdService::hide_native(std::int32_t placement) {
    request(AdRequestText::hide_native(placement));
    native_ads_.erase(placement);
}

void RecordingAdService::show_icon(const std::string& object_path, std::int32_t placement) {
    request(AdRequestText::show_icon(object_path, placement));
    icons_.insert(Icon{object_path, placement});
}

void RecordingAdService::hide_icon(const std::string& object_path, std::int32_t placement) {
    request(AdRequestText::hide_icon(object_path, placement));
    icons_.erase(Icon{object_path, placement});
}

void RecordingAdService::show_rewarded_video(std::int32_t placement) {
    request(AdRequestText::show_rewarded_video(placement));
    loaded_videos_.erase(placement);
}

void RecordingAdService::load_rewarded_video(std::int32_t placement) {
    request(AdRequestText::load_rewarded_video(placement));
    loaded_videos_.insert(placement);
}

bool RecordingAdService::is_rewarded_video_available(std::int32_t placement) {
    request(AdRequestText::is_rewarded_video_available(placement));
    return loaded_videos_.contains(placement);
}

std::string RecordingAdService::rate_us_address() {
    check_failure();
    return rate_us_address_;
}

std::string RecordingAdService::more_apps_address() {
    check_failure();
    return more_apps_address_;
}

}  // namespace platform
