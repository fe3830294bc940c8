/*
 * Fills in the house ads' settings, choosing both addresses by the same order of preference.
 */
#include "app/GameIdentity.h"

#include "state/StoredKeys.h"

namespace game_identity {

namespace {

std::string choose(const std::string& option, const char* variable, const Environment& environment,
                   const char* fallback) {
    if (!option.empty()) return option;
    // Calling an empty std::function would throw, so an empty environment is taken as one with no
    // variables set.
    const char* value = environment ? environment(variable) : nullptr;
    // The characters are copied into the returned string here, so the result does not depend on
    // the environment's memory afterwards.
    if (value != nullptr && *value != '\0') return value;
    return fallback;
}

}  // namespace

platform::LocalAdService::Settings house_ad_settings(const std::string& rate_us_option,
                                                     const std::string& more_apps_option, bool fail,
                                                     const Environment& environment) {
    platform::LocalAdService::Settings settings;
    settings.rate_us_address = choose(rate_us_option, kRateUsVariable, environment, kDefaultRateUsAddress);
    settings.more_apps_address = choose(more_apps_option, kMoreAppsVariable, environment, kDefaultMoreAppsAddress);
    settings.fail = fail;
    // The grown-ups' corner turns them off.
    settings.turned_off_key = StoredKeys::House_Ads_Off;
    return settings;
}

}  // namespace game_identity
