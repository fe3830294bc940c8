#include "services/ZelvoAds.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AdService.h"

std::unique_ptr<ZelvoAds> ZelvoAds::stand_alone_;

namespace {

// One operation's steps: the first error ends them, its message goes to the
// error log and the caller carries on as if nothing happened.
template <class Steps>
void guarded(Steps&& steps) {
    try {
        steps();
    } catch (const std::exception& error) {
        platform::log_error(error.what());
    } catch (...) {
        platform::log_error("ads: unknown error");
    }
}

}  // namespace

platform::AdService& ZelvoAds::service() { return platform::Engine::current().ads(); }

ZelvoAds::~ZelvoAds() {
    if (current_ == this) current_ = nullptr;
}

bool ZelvoAds::usable() const {
    if (this == stand_alone_.get()) return true;
    // Ended and destroyed on its own: its scene goes on without it. Ended
    // with the object still there: its scene is ending around it.
    return !(ended_ && game_object().destroyed());
}

ZelvoAds* ZelvoAds::Instance() {
    if (current_ != nullptr && current_->usable()) return current_;
    current_ = nullptr;
    ZelvoAds* found = nullptr;
    try {
        platform::Scene* scene = platform::Engine::current().scenes().current();
        if (scene == nullptr) throw std::logic_error("no scene is running to hold an ads facade");
        for (ZelvoAds* facade : scene->find_components<ZelvoAds>(false)) {
            if (!facade->ended_) {
                found = facade;
                break;
            }
        }
    } catch (const std::exception& error) {
        platform::log_plain(error.what());
        // One stand-alone facade serves every such lookup: listeners may hold it.
        if (!stand_alone_) stand_alone_ = std::make_unique<ZelvoAds>();
        current_ = stand_alone_.get();
        return current_;
    }
    if (found != nullptr) found->claim();
    return current_;
}

void ZelvoAds::reset_for_tests() {
    current_ = nullptr;
    stand_alone_.reset();
}

void ZelvoAds::awake() { claim(); }

void ZelvoAds::claim() {
    // A stand-alone facade only fills in until a scene brings its own.
    if (current_ == nullptr || current_ == stand_alone_.get() || !current_->usable()) {
        current_ = this;
        // Initialised here rather than at this facade's first frame, so that
        // the start-up hide cannot remove a banner that a placement of the
        // same scene asks for as the scene loads.
        start_up();
    } else if (current_ != this) {
        scene().destroy(game_object());
    }
}

void ZelvoAds::on_destroy() { ended_ = true; }

void ZelvoAds::start_up() {
    if (started_up_) return;
    started_up_ = true;
    platform::log_plain(kStartUpLine);
    guarded([&] {
        service().initialise(userConsent);
        HideBanner();
    });
}

void ZelvoAds::ShowSmartBanner(std::int32_t Scene_Index) {
    banner_ = Scene_Index;
    guarded([&] {
        service().hide_banner();
        platform::log_plain("ShowSmartBanner");
        service().show_banner(Scene_Index);
    });
}

void ZelvoAds::HideBanner() {
    banner_.reset();
    guarded([&] {
        platform::log_plain("HideBanner");
        service().hide_banner();
    });
}

void ZelvoAds::ShowInterstitial(std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("ShowInterstitial");
        service().show_interstitial(Scene_Index);
    });
}

void ZelvoAds::ShowNativeAd(platform::GameObject& nativePanel, std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("ShowNativeAd");
        service().show_native(nativePanel.path(), Scene_Index);
    });
}

void ZelvoAds::HideNativeAd(std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("HideNativeAd");
        service().hide_native(Scene_Index);
    });
}

void ZelvoAds::ShowAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("ShowAdIcon");
        service().show_icon(adIcon.path(), Scene_Index);
    });
}

void ZelvoAds::HideAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("HideAdIcon");
        service().hide_icon(adIcon.path(), Scene_Index);
    });
}

void ZelvoAds::MoreAppsShowAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("MoreAppsShowAdIcon");
        service().show_icon(adIcon.path(), Scene_Index);
    });
}

void ZelvoAds::MoreAppsHideAdIcon(platform::GameObject& adIcon, std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("MoreAppsHideAdIcon");
        service().hide_icon(adIcon.path(), Scene_Index);
    });
}

void ZelvoAds::ShowRewardedVideo(std::int32_t Scene_Index) {
    guarded([&] {
        platform::log_plain("ShowRewardedVideo");
        service().show_rewarded_video(Scene_Index);
    });
}

void ZelvoAds::LoadRewardedVideo(std::int32_t Scene_Index) {
    guarded([&] { service().load_rewarded_video(Scene_Index); });
}

bool ZelvoAds::IsRewardedVideoAvailable(std::int32_t Scene_Index) {
    return service().is_rewarded_video_available(Scene_Index);
}

void ZelvoAds::RateUs() {
    guarded([&] {
        platform::Engine& engine = platform::Engine::current();
        engine.open_url(engine.ads().rate_us_address());
        platform::log_plain("RateUs");
    });
}

void ZelvoAds::CardInFront(bool in_front) {
    const std::optional<std::int32_t> asked = banner_;
    if (!asked) return;
    if (in_front) {
        HideBanner();
        banner_ = asked;  // still the screen's, for when the card goes
    } else {
        ShowSmartBanner(*asked);
    }
}

void ZelvoAds::MoreApps() {
    guarded([&] {
        platform::log_plain("MoreApps");
        platform::Engine& engine = platform::Engine::current();
        engine.open_url(engine.ads().more_apps_address());
    });
}
