/*
 * Turns each ad request into one line of text: a fixed word, then a path where the request has
 * one, then the placement in decimal, parted by single spaces. The public methods pick the word
 * and the two file-local helpers join the parts, so requests of the same form keep the same
 * layout.
 */
#include "platform/services/AdRequestText.h"

namespace platform {
namespace {

std::string with_placement(const char* operation, std::int32_t placement) {
    return std::string(operation) + " " + std::to_string(placement);
}

// The path goes in unquoted, so one with a space in it still leaves the placement after the last
// space: "A/B C" and 2 give "show-icon A/B C 2".
std::string with_path(const char* operation, const std::string& path, std::int32_t placement) {
    return std::string(operation) + " " + path + " " + std::to_string(placement);
}

}  // namespace

// The digit here is the consent, not a placement.
std::string AdRequestText::initialise(bool consent) { return consent ? "initialise 1" : "initialise 0"; }

std::string AdRequestText::show_banner(std::int32_t placement) { return with_placement("show-banner", placement); }

std::string AdRequestText::hide_banner() { return "hide-banner"; }

std::string AdRequestText::show_interstitial(std::int32_t placement) {
    return with_placement("show-interstitial", placement);
}

std::string AdRequestText::show_native(const std::string& panel_path, std::int32_t placement) {
    return with_path("show-native", panel_path, placement);
}

std::string AdRequestText::hide_native(std::int32_t placement) { return with_placement("hide-native", placement); }

std::string AdRequestText::show_icon(const std::string& object_path, std::int32_t placement) {
    return with_path("show-icon", object_path, placement);
}

std::string AdRequestText::hide_icon(const std::string& object_path, std::int32_t placement) {
    return with_path("hide-icon", object_path, placement);
}

std::string AdRequestText::show_rewarded_video(std::int32_t placement) {
    return with_placement("show-rewarded", placement);
}

std::string AdRequestText::load_rewarded_video(std::int32_t placement) {
    return with_placement("load-rewarded", placement);
}

std::string AdRequestText::is_rewarded_video_available(std::int32_t placement) {
    return with_placement("rewarded-available", placement);
}

}  // namespace platform
