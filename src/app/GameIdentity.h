#pragma once

#include <functional>
#include <string>

#include "platform/house_ads/LocalAdService.h"

// What makes the engine this game: the name of its data dir and its two
// outward addresses. The engine knows none of them; the app hands them in.
namespace game_identity {

// $XDG_DATA_HOME/<this>, else $HOME/.local/share/<this>.
inline constexpr const char* kDataDirName = "funpark";

inline constexpr const char* kRateUsVariable = "FUNPARK_RATE_US_URL";
inline constexpr const char* kMoreAppsVariable = "FUNPARK_MORE_APPS_URL";
inline constexpr const char* kDefaultRateUsAddress = "https://example.com/funpark/rate-us";
inline constexpr const char* kDefaultMoreAppsAddress = "https://example.com/funpark/more-apps";

using Environment = std::function<const char*(const char*)>;

// The house ads' settings. Each address: the command-line option when
// given, else the environment variable when set and not empty, else the
// default.
platform::LocalAdService::Settings house_ad_settings(const std::string& rate_us_option,
                                                     const std::string& more_apps_option, bool fail,
                                                     const Environment& environment);

}  // namespace game_identity
