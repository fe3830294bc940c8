#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The ad-mediation service as the game sees it. Placements are the game's
// own numbers; every operation may throw ServiceError.
class AdService {
public:
    // What a service told to fail (a test's, or --fail-service ads) throws.
    static constexpr const char* kInjectedFailure = "ads failure injected";

    AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    virtual ~AdService();

    virtual void initialise(bool consent) = 0;
    virtual void show_banner(std::int32_t placement) = 0;
    virtual void hide_banner() = 0;
    virtual void show_interstitial(std::int32_t placement) = 0;
    virtual void show_native(const std::string& panel_path, std::int32_t placement) = 0;
    virtual void hide_native(std::int32_t placement) = 0;
    virtual void show_icon(const std::string& object_path, std::int32_t placement) = 0;
    virtual void hide_icon(const std::string& object_path, std::int32_t placement) = 0;
    virtual void show_rewarded_video(std::int32_t placement) = 0;
    virtual void load_rewarded_video(std::int32_t placement) = 0;
    virtual bool is_rewarded_video_available(std::int32_t placement) = 0;
    virtual std::string rate_us_address() = 0;
    virtual std::string more_apps_address() = 0;
};

}  // namespace platform
