#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdService.h"

// Writes down every request the game makes of the installed ad service, as
// "show-banner 3", "show-native PATH 2", "initialise 1"..., before passing
// it on, so that a request the service then refuses still counts as made.
class ObservedAds : public platform::AdService {
public:
    explicit ObservedAds(std::unique_ptr<platform::AdService> inner) : inner_(std::move(inner)) {}

    void initialise(bool consent) override;
    void show_banner(std::int32_t placement) override;
    void hide_banner() override;
    void show_interstitial(std::int32_t placement) override;
    void show_native(const std::string& panel_path, std::int32_t placement) override;
    void hide_native(std::int32_t placement) override;
    void show_icon(const std::string& object_path, std::int32_t placement) override;
    void hide_icon(const std::string& object_path, std::int32_t placement) override;
    void show_rewarded_video(std::int32_t placement) override;
    void load_rewarded_video(std::int32_t placement) override;
    bool is_rewarded_video_available(std::int32_t placement) override;
    // Lookups, not requests.
    std::string rate_us_address() override { return inner_->rate_us_address(); }
    std::string more_apps_address() override { return inner_->more_apps_address(); }

    const std::vector<std::string>& requests() const { return requests_; }
    platform::AdService& inner() { return *inner_; }

private:
    void note(std::string request) { requests_.push_back(std::move(request)); }

    std::unique_ptr<platform::AdService> inner_;
    std::vector<std::string> requests_;
};
