/*
 * Checks how house_ad_settings picks its addresses: a non-empty option first, then a non-empty
 * environment variable, then the built-in default. The environment is passed in as a lookup
 * function, so the cases never touch the real one. Each result is also handed to a LocalAdService,
 * to see that the service reports the same address.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameIdentity.h"
#include "platform/house_ads/LocalAdService.h"
#include "platform/services/AddressOpener.h"

namespace {

using game_identity::house_ad_settings;
using game_identity::kDefaultMoreAppsAddress;
using game_identity::kDefaultRateUsAddress;

TEST(GameIdentity, AddressesComeFromTheOptionThenTheEnvironmentThenTheDefault) {
    struct Case {
        const char* name;
        std::string option;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"default", "", {}, kDefaultRateUsAddress},
        {"environment", "", {{"FUNPARK_RATE_US_URL", "https://env.example/rate"}}, "https://env.example/rate"},
        {"empty variable", "", {{"FUNPARK_RATE_US_URL", ""}}, kDefaultRateUsAddress},
        {"option wins", "https://cli.example/rate", {{"FUNPARK_RATE_US_URL", "https://env.example/rate"}},
         "https://cli.example/rate"},
        {"other variable only", "", {{"FUNPARK_MORE_APPS_URL", "https://env.example/more"}}, kDefaultRateUsAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers like getenv: null for a variable that is not set, a pointer to its text
        // otherwise. That keeps "unset" apart from "set but empty", and both must end at the
        // default. The pointer stays valid because the case outlives the call.
        const auto environment = [&c](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        const auto settings = house_ad_settings(c.option, "", false, environment);
        EXPECT_EQ(settings.rate_us_address, c.expected);
        platform::LocalAdService ads(settings);
        EXPECT_EQ(ads.rate_us_address(), c.expected);
    }
    // Only the second address has a variable here, so the first must fall back to its default. The
    // true argument has to come out as the fail setting.
    const auto more = house_ad_settings("", "", true, [](const char* name) -> const char* {
        return std::string(name) == "FUNPARK_MORE_APPS_URL" ? "https://env.example/more" : nullptr;
    });
    EXPECT_EQ(more.more_apps_address, "https://env.example/more");
    EXPECT_EQ(more.rate_us_address, kDefaultRateUsAddress);
    EXPECT_TRUE(more.fail);
    // The defaults must pass the opener's own check, or a game started without options would offer
    // addresses it then refuses.
    EXPECT_TRUE(platform::AddressOpener::is_openable(kDefaultRateUsAddress));
    EXPECT_TRUE(platform::AddressOpener::is_openable(kDefaultMoreAppsAddress));
}

}  // namespace
