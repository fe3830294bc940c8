#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services/AdService.h"

namespace platform {

// The local ad service: writes every request down as text ("show-banner 3",
// "show-native PATH 2", "initialise 1"...) and keeps what is on screen, so
// a renderer can draw house ads in place of real ones and tests can check
// what the game asked for. With fail set, every operation first records its
// request (if it has one) and then throws ServiceError(kInjectedFailure).
class RecordingAdService : public AdService {
public:
    static constexpr const char* kInjectedFailure = "ads failure injected";
    static constexpr const char* kDefaultRateUsAddress = "https://funpark.example/rate";
    static constexpr const char* kDefaultMoreAppsAddress = "https://funpark.example/more-games";

    struct Icon {
        std::string object_path;
        std::int32_t placement;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
        // libc++ 13 (the browser build's) cannot default <=> over std::string.
        bool operator==(const Icon& other) const {
            return object_path == other.object_path && placement == other.placement;
        }
        bool operator<(const Icon& other) const {
            return object_path != other.object_path ? object_path < other.object_path
                                                    : placement < other.placement;
        }
#else
        auto operator<=>(const Icon&) const = default;
#endif
    };

    explicit RecordingAdService(std::string rate_us_address = kDefaultRateUsAddress,
                                std::string more_apps_address = kDefaultMoreAppsAddress);

    void initialise(bool consent) override;
    void show_banner(std::int32_t placement) override;
    void hide_banner() override;
    void show_interstitial(std::int32_t placement) override;
    void show_native(const std::string& panel_path, std::int32_t placement) override;
    void hide_native(std::int32_t placement) override;
    void show_icon(const std::string& object_path, std::int32_t placement) override;
    void hide_icon(const std::string& object_path, std::int32_t placement) override;
    // A house video is available for a placement once it has been loaded,
    // until it is shown.
    void show_rewarded_video(std::int32_t placement) override;
    void load_rewarded_video(std::int32_t placement) override;
    bool is_rewarded_video_available(std::int32_t placement) override;
    // Lookups, not requests: they are not written down.
    std::string rate_us_address() override;
    std::string more_apps_address() override;

    void set_fail(bool fail) { fail_ = fail; }
    bool fail() const { return fail_; }

    const std::vector<std::string>& requests() const { return requests_; }

    bool initialised() const { return initialised_; }
    bool consent() const { return consent_; }
    bool banner_shown() const { return banner_shown_; }
    // Meaningful while banner_shown().
    std::int32_t banner_placement() const { return banner_placement_; }
    // Placement to the path of the panel the native ad fills.
    const std::map<std::int32_t, std::string>& native_ads() const { return native_ads_; }
    const std::set<Icon>& icons() const { return icons_; }

private:
    // Records the request, then throws when failing.
    void request(std::string text);
    void check_failure() const;

    std::string rate_us_address_;
    std::string more_apps_address_;
    bool fail_ = false;
    std::vector<std::string> requests_;

    bool initialised_ = false;
    bool consent_ = false;
    bool banner_shown_ = false;
    std::int32_t banner_placement_ = 0;
    std::map<std::int32_t, std::string> native_ads_;
    std::set<Icon> icons_;
    std::set<std::int32_t> loaded_videos_;
};

}  // namespace platform
