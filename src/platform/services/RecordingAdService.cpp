#include "platform/services/RecordingAdService.h"

#include <utility>

#include "platform/services/ServiceError.h"

namespace platform {
namespace {

std::string with_placement(const char* operation, std::int32_t placement) {
    return std::string(operation) + " " + std::to_string(placement);
}

std::string with_path(const char* operation, const std::string& path, std::int32_t placement) {
    return std::string(operation) + " " + path + " " + std::to_string(placement);
}

}  // namespace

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
    request(consent ? "initialise 1" : "initialise 0");
    initialised_ = true;
    consent_ = consent;
}

void RecordingAdService::show_banner(std::int32_t placement) {
    request(with_placement("show-banner", placement));
    banner_shown_ = true;
    banner_placement_ = placement;
}

void RecordingAdService::hide_banner() {
    request("hide-banner");
    banner_shown_ = false;
}

void RecordingAdService::show_interstitial(std::int32_t placement) {
    request(with_placement("show-interstitial", placement));
}

void RecordingAdService::show_native(const std::string& panel_path, std::int32_t placement) {
    request(with_path("show-native", panel_path, placement));
    native_ads_.insert_or_assign(placement, panel_path);
}

void RecordingAdService::hide_native(std::int32_t placement) {
    request(with_placement("hide-native", placement));
    native_ads_.erase(placement);
}

void RecordingAdService::show_icon(const std::string& object_path, std::int32_t placement) {
    request(with_path("show-icon", object_path, placement));
    icons_.insert(Icon{object_path, placement});
}

void RecordingAdService::hide_icon(const std::string& object_path, std::int32_t placement) {
    request(with_path("hide-icon", object_path, placement));
    icons_.erase(Icon{object_path, placement});
}

void RecordingAdService::show_rewarded_video(std::int32_t placement) {
    request(with_placement("show-rewarded", placement));
    loaded_videos_.erase(placement);
}

void RecordingAdService::load_rewarded_video(std::int32_t placement) {
    request(with_placement("load-rewarded", placement));
    loaded_videos_.insert(placement);
}

bool RecordingAdService::is_rewarded_video_available(std::int32_t placement) {
    request(with_placement("rewarded-available", placement));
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
