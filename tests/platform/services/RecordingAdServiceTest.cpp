/*
 * Drives an ad service that turns calls into lines of text and keeps a small model of what is on
 * screen, then checks both the lines and the model. One shared table pairs calls with their
 * expected text and is replayed in normal mode, in failing mode and through a service that
 * forwards to a second one. The remaining tests make calls by hand and query the state they leave.
 * Each test builds its own services, so no state carries over between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/RecordingAdService.h"
#include "platform/services/ServiceError.h"

namespace {

using platform::RecordingAdService;
using Icon = RecordingAdService::Icon;

// Pairs one call with the exact line it must leave in requests(). The arguments are fixed inside
// the lambda, so a changed argument needs a matching change in the text.
struct RequestCase {
    std::function<void(RecordingAdService&)> call;
    const char* text;
};

// The table is built on the first call and shared afterwards, so callers may hold the reference.
// Its order matters because a replay compares the log position by position. Queries belong here
// too: is_rewarded_video_available leaves a line just as the show and hide calls do.
const std::vector<RequestCase>& request_cases() {
    static const std::vector<RequestCase> cases = {
        {[](RecordingAdService& ads) { ads.initialise(true); }, "initialise 1"},
        {[](RecordingAdService& ads) { ads.initialise(false); }, "initialise 0"},
        {[](RecordingAdService& ads) { ads.show_banner(3); }, "show-banner 3"},
        {[](RecordingAdService& ads) { ads.show_banner(-1); }, "show-banner -1"},
        {[](RecordingAdService& ads) { ads.hide_banner(); }, "hide-banner"},
        {[](RecordingAdService& ads) { ads.show_interstitial(3); }, "show-interstitial 3"},
        {[](RecordingAdService& ads) { ads.show_native("Pause_Panel/Native_Ad", 2); },
         "show-native Pause_Panel/Native_Ad 2"},
        {[](RecordingAdService& ads) { ads.hide_native(2); }, "hide-native 2"},
        {[](RecordingAdService& ads) { ads.show_icon("Main_Menu/Icon_Ad", 1); },
         "show-icon Main_Menu/Icon_Ad 1"},
        {[](RecordingAdService& ads) { ads.hide_icon("Main_Menu/Icon_Ad", 1); },
         "hide-icon Main_Menu/Icon_Ad 1"},
        {[](RecordingAdService& ads) { ads.show_rewarded_video(4); }, "show-rewarded 4"},
        {[](RecordingAdService& ads) { ads.load_rewarded_video(4); }, "load-rewarded 4"},
        {[](RecordingAdService& ads) { ads.is_rewarded_video_available(4); },
         "rewarded-available 4"},
    };
    return cases;
}

TEST(RecordingAdServiceTest, WritesEveryRequestDownInOrder) {
    RecordingAdService ads;
    std::vector<std::string> expected;
    for (const RequestCase& request : request_cases()) {
        request.call(ads);
        expected.push_back(request.text);
    }
    // Comparing whole vectors catches a missing, extra or swapped line as well as a wrong text.
    EXPECT_EQ(ads.requests(), expected);
}

TEST(RecordingAdServiceTest, FailingModeRecordsEachRequestThenThrows) {
    RecordingAdService ads;
    ads.set_fail(true);
    for (const RequestCase& request : request_cases()) {
        SCOPED_TRACE(request.text);
        try {
            request.call(ads);
            // Reached only when the call returned normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no ServiceError";
        } catch (const platform::ServiceError& error) {
            EXPECT_STREQ(error.what(), "ads failure injected");
        }
        // Must be fatal, because back() on an empty vector in the next check is undefined.
        ASSERT_FALSE(ads.requests().empty());
        EXPECT_EQ(ads.requests().back(), request.text);
    }
    // back() alone would not notice a request written twice; 13 cases must leave exactly 13 lines.
    EXPECT_EQ(ads.requests().size(), request_cases().size());
}

// Puts one thing of each kind in place first, then tries to change it while failing, so that a
// state update made before the throw would show up below.
TEST(RecordingAdServiceTest, FailedRequestsLeaveTheScreenAsItWas) {
    RecordingAdService ads;
    ads.show_banner(3);
    ads.show_native("Panel", 2);
    ads.show_icon("Icon", 1);
    ads.load_rewarded_video(4);
    ads.set_fail(true);
    // Wraps the expectation so that a call which fails to throw is reported and the later attempts
    // still run.
    const auto attempt = [](const std::function<void()>& call) {
        EXPECT_THROW(call(), platform::ServiceError);
    };
    attempt([&] { ads.hide_banner(); });
    attempt([&] { ads.show_banner(5); });
    attempt([&] { ads.hide_native(2); });
    attempt([&] { ads.show_native("Other", 7); });
    attempt([&] { ads.hide_icon("Icon", 1); });
    attempt([&] { ads.show_rewarded_video(4); });
    attempt([&] { ads.initialise(true); });
    // Failing mode has to end before the checks, since is_rewarded_video_available throws as well
    // while it is on.
    ads.set_fail(false);

    EXPECT_TRUE(ads.banner_shown());
    EXPECT_EQ(ads.banner_placement(), 3);
    // Native ads are keyed by the number, the second argument, with the name as value.
    EXPECT_EQ(ads.native_ads(), (std::map<std::int32_t, std::string>{{2, "Panel"}}));
    EXPECT_EQ(ads.icons(), (std::set<Icon>{{"Icon", 1}}));
    // Still true because the refused show_rewarded_video(4) did not use up the loaded video.
    EXPECT_TRUE(ads.is_rewarded_video_available(4));
    EXPECT_FALSE(ads.initialised());
}

TEST(RecordingAdServiceTest, KeepsWhatIsOnScreenForHouseAds) {
    RecordingAdService ads;
    EXPECT_FALSE(ads.banner_shown());

    ads.show_banner(3);
    // A second banner replaces the first without a hide in between.
    ads.show_banner(5);
    EXPECT_TRUE(ads.banner_shown());
    EXPECT_EQ(ads.banner_placement(), 5);
    ads.hide_banner();
    EXPECT_FALSE(ads.banner_shown());

    ads.show_native("Pause_Panel", 2);
    ads.show_native("Win_Panel", 3);
    // Reuses number 2, so Fail_Panel takes the place of Pause_Panel. Hiding 3 then removes
    // Win_Panel, and hiding 9, which was never shown, changes nothing: one entry remains.
    ads.show_native("Fail_Panel", 2);
    ads.hide_native(3);
    ads.hide_native(9);
    EXPECT_EQ(ads.native_ads(), (std::map<std::int32_t, std::string>{{2, "Fail_Panel"}}));

    ads.show_icon("A", 1);
    ads.show_icon("B", 1);
    ads.show_icon("A", 2);
    // An icon is identified by name and number together, so this repeat adds nothing. From A1, B1
    // and A2, hiding A1 leaves A2 and B1; hiding C1 matches no icon and is ignored.
    ads.show_icon("A", 2);
    ads.hide_icon("A", 1);
    ads.hide_icon("C", 1);
    EXPECT_EQ(ads.icons(), (std::set<Icon>{{"A", 2}, {"B", 1}}));
}

TEST(RecordingAdServiceTest, RewardedVideoIsAvailableFromLoadUntilShown) {
    RecordingAdService ads;
    EXPECT_FALSE(ads.is_rewarded_video_available(4));
    ads.load_rewarded_video(4);
    EXPECT_TRUE(ads.is_rewarded_video_available(4));
    // Availability is kept per number: loading 4 says nothing about 5.
    EXPECT_FALSE(ads.is_rewarded_video_available(5));
    // Showing uses the video up, so another load is needed before 4 is available again.
    ads.show_rewarded_video(4);
    EXPECT_FALSE(ads.is_rewarded_video_available(4));
}

TEST(RecordingAdServiceTest, InitialiseKeepsConsent) {
    RecordingAdService ads;
    EXPECT_FALSE(ads.initialised());
    ads.initialise(true);
    EXPECT_TRUE(ads.initialised());
    EXPECT_TRUE(ads.consent());
    // Initialising again is allowed, and the latest consent replaces the earlier one.
    ads.initialise(false);
    EXPECT_FALSE(ads.consent());
}

// In front of another service: each request is written down, then passed
// on; one that service refuses still counts, and changes nothing on screen.
TEST(RecordingAdServiceTest, InFrontOfAServiceWritesDownThenPassesOn) {
    auto inner_owned = std::make_unique<RecordingAdService>("https://inner.example/r", "https://inner.example/m");
    // Taken before the move, because ownership passes to the outer service on the next line. The
    // pointer stays usable for as long as that service lives.
    RecordingAdService* inner = inner_owned.get();
    RecordingAdService ads(std::move(inner_owned));
    for (const RequestCase& request : request_cases()) request.call(ads);
    EXPECT_EQ(ads.requests(), inner->requests());
    // Guards the comparison above against passing with two equally empty logs.
    EXPECT_EQ(ads.requests().size(), request_cases().size());
    EXPECT_EQ(ads.rate_us_address(), "https://inner.example/r");
    EXPECT_EQ(ads.more_apps_address(), "https://inner.example/m");

    // The replay ended with no banner, so one is shown here to give the refused hide something to
    // leave in place.
    ads.show_banner(3);
    inner->set_fail(true);
    ads.set_fail(true);  // its own flag counts only when it stands alone
    EXPECT_THROW(ads.hide_banner(), platform::ServiceError);
    EXPECT_THROW(ads.rate_us_address(), platform::ServiceError);
    // Still the last line although an address lookup followed, since lookups are not written down.
    EXPECT_EQ(ads.requests().back(), "hide-banner");
    EXPECT_TRUE(ads.banner_shown());
    // Only the inner flag is cleared; the outer one stays set, so the hide below also shows that
    // it is ignored while forwarding.
    inner->set_fail(false);
    EXPECT_NO_THROW(ads.hide_banner());
    EXPECT_FALSE(ads.banner_shown());
}

TEST(RecordingAdServiceTest, AddressesAreLookupsThatFailWhenFailing) {
    RecordingAdService defaults;
    EXPECT_EQ(defaults.rate_us_address(), "https://example.com/rate-us");
    EXPECT_EQ(defaults.more_apps_address(), "https://example.com/more-apps");

    RecordingAdService custom("https://a.example/r", "https://a.example/m");
    EXPECT_EQ(custom.rate_us_address(), "https://a.example/r");
    EXPECT_EQ(custom.more_apps_address(), "https://a.example/m");
    custom.set_fail(true);
    EXPECT_THROW(custom.rate_us_address(), platform::ServiceError);
    EXPECT_THROW(custom.more_apps_address(), platform::ServiceError);
    // Neither the lookups that succeeded nor those that threw left a request.
    EXPECT_TRUE(custom.requests().empty());
}

}  // namespace
