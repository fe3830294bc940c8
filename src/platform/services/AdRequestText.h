#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The text an ad request is written down as ("show-banner 3",
// "show-native PATH 2", "initialise 1"...): the recording service and the
// game's own observer both log requests this way, and scenarios and tests
// compare against it, so the words live in one place.
class AdRequestText {
public:
    static std::string initialise(bool consent);
    static std::string show_banner(std::int32_t placement);
    static std::string hide_banner();
    static std::string show_interstitial(std::int32_t placement);
    static std::string show_native(const std::string& panel_path, std::int32_t placement);
    static std::string hide_native(std::int32_t placement);
    static std::string show_icon(const std::string& object_path, std::int32_t placement);
    static std::string hide_icon(const std::string& object_path, std::int32_t placement);
    static std::string show_rewarded_video(std::int32_t placement);
    static std::string load_rewarded_video(std::int32_t placement);
    static std::string is_rewarded_video_available(std::int32_t placement);
};

}  // namespace platform
