/*
 * Hands each ad call to note() as one line of text, then forwards it unchanged to inner_. The text
 * is the operation's name and its arguments with single blanks between them, the placement last
 * where there is one. Noting comes first, so a call is noted even when the inner service throws;
 * ObservedAnalytics does it the other way round and counts an event only once the inner call has
 * returned.
 */
#include "app/ObservedAds.h"

namespace {

std::string with_placement(const char* operation, std::int32_t placement) {
    return std::string(operation) + " " + std::to_string(placement);
}

// For the path Menu/Icon and placement 3, show-icon becomes "show-icon Menu/Icon 3". The path goes
// in as it is, without quotes.
std::string with_path(const char* operation, const std::string& path, std::int32_t placement) {
    return std::string(operation) + " " + path + " " + std::to_string(placement);
}

}  // namespace

void ObservedAds::initialise(bool consent) {
    note(consent ? "initialise 1" : "initialise 0");
    inner_->initialise(consent);
}

void ObservedAds::show_banner(std::int32_t placement) {
    note(with_placement("show-banner", placement));
    inner_->show_banner(placement);
}

void ObservedAds::hide_banner() {
    note("hide-banner");
    inner_->hide_banner();
}

void ObservedAds::show_interstitial(std::int32_t placement) {
    note(with_placement("show-interstitial", placement));
    inner_->show_interstitial(placement);
}

void ObservedAds::show_native(const std::string& panel_path, std::int32_t placement) {
    note(with_path("show-native", panel_path, placement));
    inner_->show_native(panel_path, placement);
}

void ObservedAds::hide_native(std::int32_t placement) {
    note(with_placement("hide-native", placement));
    inner_->hide_native(placement);
}

void ObservedAds::show_icon(const std::string& object_path, std::int32_t placement) {
    note(with_path("show-icon", object_path, placement));
    inner_->show_icon(object_path, placement);
}

void ObservedAds::hide_icon(const std::string& object_path, std::int32_t placement) {
    note(with_path("hide-icon", object_path, placement));
    inner_->hide_icon(object_path, placement);
}

void ObservedAds::show_rewarded_video(std::int32_t placement) {
    note(with_placement("show-rewarded", placement));
    inner_->show_rewarded_video(placement);
}

void ObservedAds::load_rewarded_video(std::int32_t placement) {
    note(with_placement("load-rewarded", placement));
    inner_->load_rewarded_video(placement);
}

bool ObservedAds::is_rewarded_video_available(std::int32_t placement) {
    // A question is noted like the calls that act, so asking repeatedly hands note() a text each
    // time.
    note(with_placement("rewarded-available", placement));
    return inner_->is_rewarded_video_available(placement);
}
