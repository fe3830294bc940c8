#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/AdService.h"
#include "platform/services/AdsOnScreen.h"

namespace platform {

// Writes every request down as text ("show-banner 3", "show-native PATH 2",
// "initialise 1"..., see AdRequestText) and keeps what the requests put on
// screen, so tests can check what the game asked for.
//
// Alone it is the ad service of tests and of an engine that was given none:
// with fail set, every operation first writes its request down (if it has
// one) and then throws ServiceError(kInjectedFailure). In front of another
// service it writes each request down and then passes it on, so a request
// that service refuses still counts; the lookups are that service's then.
class RecordingAdService : public AdService {
public:
    static constexpr const char* kDefaultRateUsAddress = "https://example.com/rate-us";
    static constexpr const char* kDefaultMoreAppsAddress = "https://example.com/more-apps";

    using Icon = AdsOnScreen::Icon;

    explicit RecordingAdService(std::string rate_us_address = kDefaultRateUsAddress,
                                std::string more_apps_address = kDefaultMoreAppsAddress);
    explicit RecordingAdService(std::unique_ptr<AdService> inner);

    void initialise(bool consent) override;
    void show_banner(std::int32_t placement) override;
    void hide_banner() override;
    void show_interstitial(std::int32_t placement) override;
    void show_native(const std::string& panel_path, std::int32_t placement) override;
    void hide_native(std::int32_t placement) override;
    void show_icon(const std::string& object_path, std::int32_t placement) override;
    void hide_icon(const std::string& object_path, std::int32_t placement) override;
    // A video is available for a placement once it has been loaded, until
    // it is shown.
    void show_rewarded_video(std::int32_t placement) override;
    void load_rewarded_video(std::int32_t placement) override;
    bool is_rewarded_video_available(std::int32_t placement) override;
    // Lookups, not requests: they are not written down.
    std::string rate_us_address() override;
    std::string more_apps_address() override;

    // Alone only: an inner service fails on its own terms.
    void set_fail(bool fail) { fail_ = fail; }
    bool fail() const { return fail_; }

    const std::vector<std::string>& requests() const { return requests_; }

    // What the requests taken put on screen.
    bool initialised() const { return screen_.initialised(); }
    bool consent() const { return screen_.consent(); }
    bool banner_shown() const { return screen_.banner_shown(); }
    std::int32_t banner_placement() const { return screen_.banner_placement(); }
    const std::map<std::int32_t, std::string>& native_ads() const { return screen_.native_ads(); }
    const std::set<Icon>& icons() const { return screen_.icons(); }

private:
    // Writes the request down, then throws when failing.
    void request(std::string text);
    void check_failure() const;

    std::unique_ptr<AdService> inner_;
    std::string rate_us_address_;
    std::string more_apps_address_;
    bool fail_ = false;
    std::vector<std::string> requests_;
    AdsOnScreen screen_;
};

}  // namespace platform
