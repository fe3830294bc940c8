#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "app/GameApp.h"
#include "app/ObservedServices.h"
#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/ServiceError.h"

namespace {

CommandLine headless_in(const TempDir& dir) {
    CommandLine options;
    options.headless = true;
    options.data_dir = (dir / "data").string();
    return options;
}

// Every request reaches the local service and is also written down for the
// scenario checks, in the local service's own words.
TEST(GameApp, AdRequestsAreRecordedAsTheyAreMade) {
    TempDir dir;
    CommandLine options = headless_in(dir);
    options.rate_us_address = "https://rate.example/funpark";
    GameApp app(options);
    platform::AdService& ads = app.engine().ads();
    ads.initialise(true);
    ads.show_banner(3);
    ads.hide_banner();
    ads.show_interstitial(3);
    ads.show_native("Canvas/Native_Panel", 2);
    ads.hide_native(2);
    ads.show_icon("Canvas/Icon", 1);
    ads.hide_icon("Canvas/Icon", 1);
    ads.load_rewarded_video(4);
    EXPECT_TRUE(ads.is_rewarded_video_available(4));
    ads.show_rewarded_video(4);
    EXPECT_EQ(ads.rate_us_address(), "https://rate.example/funpark");
    const std::vector<std::string> expected = {
        "initialise 1", "show-banner 3", "hide-banner", "show-interstitial 3", "show-native Canvas/Native_Panel 2",
        "hide-native 2", "show-icon Canvas/Icon 1", "hide-icon Canvas/Icon 1", "load-rewarded 4",
        "rewarded-available 4", "show-rewarded 4"};
    EXPECT_EQ(app.observed_ads().requests(), expected);
    EXPECT_EQ(app.ads().requests(), expected);
    EXPECT_FALSE(app.ads().banner_shown());
}

TEST(GameApp, FailingAdsStillCountTheRequest) {
    TempDir dir;
    CommandLine options = headless_in(dir);
    options.fail_ads = true;
    GameApp app(options);
    try {
        app.engine().ads().show_banner(3);
        FAIL() << "the ad service did not fail";
    } catch (const platform::ServiceError& e) {
        EXPECT_STREQ(e.what(), "ads failure injected");
    }
    EXPECT_EQ(app.observed_ads().requests(), std::vector<std::string>{"show-banner 3"});
}

TEST(GameApp, FailingAnalyticsSendsNoEvent) {
    TempDir dir;
    CommandLine options = headless_in(dir);
    options.fail_analytics = true;
    GameApp app(options);
    try {
        app.engine().analytics().record("level_started_MainMenu__Play");
        FAIL() << "the analytics service did not fail";
    } catch (const platform::ServiceError& e) {
        EXPECT_STREQ(e.what(), "analytics failure injected");
    }
    EXPECT_TRUE(app.analytics().events().empty());
}

TEST(GameApp, AddressesAreRecordedOpenedOrNot) {
    TempDir dir;
    GameApp app(headless_in(dir));
    EXPECT_TRUE(app.engine().open_url("https://funpark.example/rate"));
    EXPECT_FALSE(app.engine().open_url("file:///etc/passwd"));
    EXPECT_EQ(app.opener().addresses(),
              (std::vector<std::string>{"https://funpark.example/rate", "file:///etc/passwd"}));
}

TEST(GameApp, UnusableDataDirOrLogFileIsNamed) {
    TempDir dir;
    std::ofstream(dir / "plain_file") << "x";
    CommandLine options = headless_in(dir);
    options.data_dir = (dir / "plain_file" / "data").string();
    try {
        GameApp app(options);
        FAIL() << "a data dir below a file was accepted";
    } catch (const GameAppError& e) {
        EXPECT_NE(e.message.find(options.data_dir), std::string::npos) << e.message;
    }
    options = headless_in(dir);
    options.log_file = (dir / "no_such_dir" / "log.txt").string();
    try {
        GameApp app(options);
        FAIL() << "a log file in a missing dir was accepted";
    } catch (const GameAppError& e) {
        EXPECT_NE(e.message.find(options.log_file), std::string::npos) << e.message;
    }
}

TEST(GameApp, FirstSceneIsTheSplashOrTheOneAskedFor) {
    TempDir dir;
    {
        GameApp app(headless_in(dir));
        ASSERT_TRUE(app.load_first_scene());
        EXPECT_EQ(app.engine().scenes().current_name(), "Splash");
    }
    CommandLine options = headless_in(dir);
    options.scene = "Main_Menu_IM";
    {
        GameApp app(options);
        ASSERT_TRUE(app.load_first_scene());
        EXPECT_EQ(app.engine().scenes().current_name(), "Main_Menu_IM");
    }
    options.scene = "Nowhere";
    GameApp app(options);
    EXPECT_FALSE(app.load_first_scene());
}

}  // namespace
