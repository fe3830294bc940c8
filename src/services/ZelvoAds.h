#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Component.h"

namespace platform {
class AdService;
class GameObject;
}  // namespace platform

// The game's one way to the ad-mediation service and the rate-us and
// more-apps links. A failing service never stops the caller: every operation
// but IsRewardedVideoAvailable logs the error's message and returns.
class ZelvoAds : public platform::Component {
public:
    ZelvoAds() = default;
    ~ZelvoAds() override;

    // Consent handed to the service when the facade starts it up; scene content.
    bool userConsent = false;

    // The scene's facade: the current one, else the first found in the
    // running scene (none when it has none), else a stand-alone facade when
    // the search itself fails.
    static ZelvoAds* Instance();

    void ShowSmartBanner(std::int32_t Scene_Index);
    void HideBanner();
    void ShowInterstitial(std::int32_t Scene_Index);
    void ShowNativeAd(platform::GameObject& nativePanel, std::int32_t Scene_Index);
    void HideNativeAd(std::int32_t Scene_Index);
    void ShowAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index);
    void HideAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index);
    void MoreAppsShowAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index);
    void MoreAppsHideAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index);
    void ShowRewardedVideo(std::int32_t Scene_Index);
    void LoadRewardedVideo(std::int32_t Scene_Index);
    // Errors from the service reach the caller.
    bool IsRewardedVideoAvailable(std::int32_t Scene_Index);
    void RateUs();
    void MoreApps();
    // A card of the house in front of the screen (the grown-up question): no
    // banner while it is up, and the banner the screen last asked for back
    // once it goes.
    void CardInFront(bool in_front);

    void awake() override;
    void on_destroy() override;

    // Written as the facade starts the service up for its scene.
    static constexpr const char* kStartUpLine = "ZelvoAds: initialising the ad-mediation service";

    // Forgets the current and stand-alone facades (each test starts afresh).
    static void reset_for_tests();

private:
    // Becomes the current facade, or removes its own object when another one is.
    void claim();
    // Initialises the service and hides any banner, once per facade.
    void start_up();
    static platform::AdService& service();

    // Gone from the search once destroyed; the current one stays reachable
    // while the rest of its scene ends, and leaves with its scene's objects.
    bool usable() const;

    bool started_up_ = false;
    bool ended_ = false;
    // The banner the scene's placements last asked for, if it is up.
    std::optional<std::int32_t> banner_;

    static inline ZelvoAds* current_ = nullptr;
    static std::unique_ptr<ZelvoAds> stand_alone_;
};
