#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace platform {

// What an ad service has on screen for the game, as the requests it took
// left it: the banner and its placement, the native ads by placement with
// the panel each fills, the icons on their objects, the rewarded videos
// loaded. The recording double and the house ads keep one each.
class AdsOnScreen {
public:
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

    void initialise(bool consent) {
        initialised_ = true;
        consent_ = consent;
    }
    void show_banner(std::int32_t placement) {
        banner_shown_ = true;
        banner_placement_ = placement;
    }
    void hide_banner() { banner_shown_ = false; }
    // A native ad of a placement already shown moves to the new panel.
    void show_native(const std::string& panel_path, std::int32_t placement) {
        native_ads_.insert_or_assign(placement, panel_path);
    }
    void hide_native(std::int32_t placement) { native_ads_.erase(placement); }
    void show_icon(const std::string& object_path, std::int32_t placement) {
        icons_.insert(Icon{object_path, placement});
    }
    void hide_icon(const std::string& object_path, std::int32_t placement) {
        icons_.erase(Icon{object_path, placement});
    }
    // A video is available for its placement once loaded, until it is shown.
    void load_rewarded_video(std::int32_t placement) { loaded_videos_.insert(placement); }
    void show_rewarded_video(std::int32_t placement) { loaded_videos_.erase(placement); }
    bool rewarded_video_available(std::int32_t placement) const { return loaded_videos_.contains(placement); }

    bool initialised() const { return initialised_; }
    bool consent() const { return consent_; }
    bool banner_shown() const { return banner_shown_; }
    // Meaningful while banner_shown().
    std::int32_t banner_placement() const { return banner_placement_; }
    // Placement to the path of the panel the native ad fills.
    const std::map<std::int32_t, std::string>& native_ads() const { return native_ads_; }
    const std::set<Icon>& icons() const { return icons_; }

private:
    bool initialised_ = false;
    bool consent_ = false;
    bool banner_shown_ = false;
    std::int32_t banner_placement_ = 0;
    std::map<std::int32_t, std::string> native_ads_;
    std::set<Icon> icons_;
    std::set<std::int32_t> loaded_videos_;
};

}  // namespace platform
