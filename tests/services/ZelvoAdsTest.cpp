/*
 * Checks the ads facade, the component through which scenes reach the ad service and the address
 * opener. A table lists each operation with the requests and log lines expected from a working
 * service and from a failing one, and two tests run the whole table. Other tests cover start-up,
 * which initialises the service and then hides the banner, and the static lookup that finds the
 * current scene's facade. Order is judged from the request list and from the counts stored with
 * each log entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "platform/services/ServiceError.h"
#include "services/ZelvoAds.h"

namespace {

using Lines = std::vector<std::string>;

// A scene holding one facade on "Ads" and an object "Spot" for icons and natives.
void facade_scene(platform::Scene& scene, bool consent = false) {
    // The flag is set after the component is added and still has to reach the start-up request, so
    // the facade cannot initialise inside add_component().
    scene.create("Ads").add_component<ZelvoAds>().userConsent = consent;
    scene.create("Canvas");
    // As a child of "Canvas", the object has the path "Canvas/Spot", which is what icon and native
    // requests carry.
    scene.create("Spot", scene.find("Canvas"));
}

struct Operation {
    const char* name;
    std::function<void(ZelvoAds&, platform::GameObject& spot)> call;
    Lines requests;      // made of a working service, in order
    Lines log;           // plain lines
    Lines failed_requests;  // attempted before a failing service stops the operation
    Lines failed_log;    // plain lines when the service fails
};

// The failure columns show where an operation logs. HideBanner writes its line before the request,
// so the line survives a failure; ShowSmartBanner writes it after the hide, so a failing hide
// leaves none. LoadRewardedVideo logs nothing of its own. RateUs and MoreApps have empty request
// lists because asking for an address is not recorded as a request.
std::vector<Operation> operations() {
    return {
        {"ShowSmartBanner", [](ZelvoAds& a, platform::GameObject&) { a.ShowSmartBanner(3); },
         {"hide-banner", "show-banner 3"}, {"ShowSmartBanner"}, {"hide-banner"}, {}},
        {"HideBanner", [](ZelvoAds& a, platform::GameObject&) { a.HideBanner(); },
         {"hide-banner"}, {"HideBanner"}, {"hide-banner"}, {"HideBanner"}},
        {"ShowInterstitial", [](ZelvoAds& a, platform::GameObject&) { a.ShowInterstitial(-7); },
         {"show-interstitial -7"}, {"ShowInterstitial"}, {"show-interstitial -7"}, {"ShowInterstitial"}},
        {"ShowNativeAd", [](ZelvoAds& a, platform::GameObject& s) { a.ShowNativeAd(s, 2); },
         {"show-native Canvas/Spot 2"}, {"ShowNativeAd"}, {"show-native Canvas/Spot 2"}, {"ShowNativeAd"}},
        {"HideNativeAd", [](ZelvoAds& a, platform::GameObject&) { a.HideNativeAd(2); },
         {"hide-native 2"}, {"HideNativeAd"}, {"hide-native 2"}, {"HideNativeAd"}},
        {"ShowAdIcon", [](ZelvoAds& a, platform::GameObject& s) { a.ShowAdIcon(s, 1); },
         {"show-icon Canvas/Spot 1"}, {"ShowAdIcon"}, {"show-icon Canvas/Spot 1"}, {"ShowAdIcon"}},
        {"HideAdIcon", [](ZelvoAds& a, platform::GameObject& s) { a.HideAdIcon(s, 1); },
         {"hide-icon Canvas/Spot 1"}, {"HideAdIcon"}, {"hide-icon Canvas/Spot 1"}, {"HideAdIcon"}},
        {"MoreAppsShowAdIcon", [](ZelvoAds& a, platform::GameObject& s) { a.MoreAppsShowAdIcon(s, 4); },
         {"show-icon Canvas/Spot 4"}, {"MoreAppsShowAdIcon"}, {"show-icon Canvas/Spot 4"}, {"MoreAppsShowAdIcon"}},
        {"MoreAppsHideAdIcon", [](ZelvoAds& a, platform::GameObject& s) { a.MoreAppsHideAdIcon(s, 4); },
         {"hide-icon Canvas/Spot 4"}, {"MoreAppsHideAdIcon"}, {"hide-icon Canvas/Spot 4"}, {"MoreAppsHideAdIcon"}},
        {"ShowRewardedVideo", [](ZelvoAds& a, platform::GameObject&) { a.ShowRewardedVideo(5); },
         {"show-rewarded 5"}, {"ShowRewardedVideo"}, {"show-rewarded 5"}, {"ShowRewardedVideo"}},
        {"LoadRewardedVideo", [](ZelvoAds& a, platform::GameObject&) { a.LoadRewardedVideo(5); },
         {"load-rewarded 5"}, {}, {"load-rewarded 5"}, {}},
        {"RateUs", [](ZelvoAds& a, platform::GameObject&) { a.RateUs(); }, {}, {"RateUs"}, {}, {}},
        {"MoreApps", [](ZelvoAds& a, platform::GameObject&) { a.MoreApps(); }, {}, {"MoreApps"}, {}, {"MoreApps"}},
    };
}

// Loads the facade scene and forgets what its start-up asked for.
struct Started {
    // The world comes before the pointers that refer into its scene, and it is destroyed after
    // them.
    AdWorld world{{[](platform::Scene& s) { facade_scene(s); }}};
    ZelvoAds* ads = nullptr;
    platform::GameObject* spot = nullptr;
    std::size_t log_start = 0;
    std::size_t requests_start = 0;

    Started() {
        world.load("A");
        // One frame runs so that start-up is over before the counts below are taken.
        world.frames(1);
        ads = ZelvoAds::Instance();
        spot = world.scene().find("Spot");
        // The first take returns everything so far, so its size is the total at this point. It
        // also moves the mark, and later takes hold only the requests of the test itself.
        requests_start = world.take_requests().size();
        log_start = world.entries().size();
    }
    Lines plain_since() const { return since(platform::LogLevel::Plain); }
    Lines errors_since() const { return since(platform::LogLevel::Error); }
    // Reads from log_start on, which leaves out the lines written during start-up.
    Lines since(platform::LogLevel level) const {
        Lines out;
        for (std::size_t i = log_start; i < world.entries().size(); ++i) {
            if (world.entries()[i].level == level) out.push_back(world.entries()[i].text);
        }
        return out;
    }
};

TEST(ZelvoAdsTest, EveryOperationLogsAndPassesItsRequestOn) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        // A new world for each operation keeps a banner or loaded video from carrying over to the
        // next.
        Started s;
        ASSERT_NE(s.ads, nullptr);
        op.call(*s.ads, *s.spot);
        EXPECT_EQ(s.world.take_requests(), op.requests);
        EXPECT_EQ(s.plain_since(), op.log);
        EXPECT_TRUE(s.errors_since().empty());
    }
}

TEST(ZelvoAdsTest, AFailingServiceIsLoggedAndNeverReachesTheCaller) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        Started s;
        // Switched on only after start-up, so initialisation has succeeded and the single error
        // comes from the operation.
        s.world.ads().set_fail(true);
        EXPECT_NO_THROW(op.call(*s.ads, *s.spot));
        // The service records a request before it fails, so the attempted one is in the list. For
        // ShowSmartBanner that is the hide, and the show is never tried.
        EXPECT_EQ(s.world.take_requests(), op.failed_requests);
        EXPECT_EQ(s.plain_since(), op.failed_log);
        EXPECT_EQ(s.errors_since(), Lines{"ads failure injected"});
        // RateUs and MoreApps fail while asking for the address, before there is anything to open.
        EXPECT_TRUE(s.world.opener().addresses().empty());
    }
}

TEST(ZelvoAdsTest, LogLinesStandWhereEachOperationPutsThem) {
    Started s;
    s.ads->ShowSmartBanner(1);
    s.ads->RateUs();
    s.ads->MoreApps();
    const auto& entries = s.world.entries();
    // Returns the first matching entry after start-up, as a copy.
    const auto find = [&](const std::string& text) {
        for (std::size_t i = s.log_start; i < entries.size(); ++i) {
            if (entries[i].text == text) return entries[i];
        }
        ADD_FAILURE() << "no line " << text;
        return AdWorld::Entry{};
    };
    // Between the hide and the show.
    EXPECT_EQ(find("ShowSmartBanner").requests_before - s.requests_start, 1u);
    // After the address is opened, and before it, respectively.
    EXPECT_EQ(find("RateUs").addresses_before, 1u);
    // The one address counted here is the one RateUs opened; its own comes after the line.
    EXPECT_EQ(find("MoreApps").addresses_before, 1u);
    EXPECT_EQ(s.world.opener().addresses(),
              (Lines{platform::RecordingAdService::kDefaultRateUsAddress,
                     platform::RecordingAdService::kDefaultMoreAppsAddress}));
}

TEST(ZelvoAdsTest, TwoBannersInARowLeaveOnlyTheSecond) {
    Started s;
    s.ads->ShowSmartBanner(1);
    s.ads->ShowSmartBanner(2);
    // Each show hides first, even when no banner is up, so the pairs repeat in full.
    EXPECT_EQ(s.world.take_requests(), (Lines{"hide-banner", "show-banner 1", "hide-banner", "show-banner 2"}));
    EXPECT_TRUE(s.world.ads().banner_shown());
    EXPECT_EQ(s.world.ads().banner_placement(), 2);
}

TEST(ZelvoAdsTest, AnAddressThatCannotBeOpenedOpensNothingAndIsNoError) {
    AdWorld world({[](platform::Scene& s) { facade_scene(s); }},
                  std::make_unique<platform::RecordingAdService>("", "ftp://example.com/more"));
    world.load("A");
    ZelvoAds::Instance()->RateUs();
    ZelvoAds::Instance()->MoreApps();
    EXPECT_TRUE(world.opener().opened().empty());
    // addresses() lists whatever the opener was asked for, opened() only what it accepted. The
    // facade passes the address on unchecked and leaves the decision to the opener.
    EXPECT_EQ(world.opener().addresses(), (Lines{"", "ftp://example.com/more"}));
    EXPECT_TRUE(world.error_lines().empty());
    const Lines log = world.plain_lines();
    // The lines are written even though nothing opened.
    EXPECT_EQ(std::count(log.begin(), log.end(), "RateUs"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "MoreApps"), 1);
}

TEST(ZelvoAdsTest, RewardedVideoAvailabilityIsAnsweredAndItsErrorsPassThrough) {
    Started s;
    // A video is unavailable until it has been loaded for that placement.
    EXPECT_FALSE(s.ads->IsRewardedVideoAvailable(5));
    s.ads->LoadRewardedVideo(5);
    EXPECT_TRUE(s.ads->IsRewardedVideoAvailable(5));
    s.world.ads().set_fail(true);
    try {
        // Unlike the operations in the table, this one has an answer to return, so the error goes
        // to the caller and is not logged.
        s.ads->IsRewardedVideoAvailable(5);
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const platform::ServiceError& error) {
        EXPECT_STREQ(error.what(), "ads failure injected");
    }
    EXPECT_TRUE(s.errors_since().empty());
}

TEST(ZelvoAdsTest, SceneStartInitialisesWithTheConsentFlagThenHidesTheBanner) {
    for (bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        AdWorld world({[consent](platform::Scene& s) { facade_scene(s, consent); }});
        world.load("A");
        // The second frame would show a start-up that ran again on each frame.
        world.frames(2);
        EXPECT_EQ(world.take_requests(), (Lines{consent ? "initialise 1" : "initialise 0", "hide-banner"}));
        EXPECT_EQ(world.plain_lines(), (Lines{ZelvoAds::kStartUpLine, "HideBanner"}));
    }
}

TEST(ZelvoAdsTest, AFailedInitialisationIsLoggedAndSkipsTheHide) {
    auto failing = std::make_unique<platform::RecordingAdService>();
    // Set before the world exists, because start-up runs while the scene loads.
    failing->set_fail(true);
    AdWorld world({[](platform::Scene& s) { facade_scene(s); }}, std::move(failing));
    world.load("A");
    world.frames(1);
    // The exception from the initialisation ends start-up, so neither the hide request nor its log
    // line follows. The start-up line is written all the same.
    EXPECT_EQ(world.take_requests(), Lines{"initialise 0"});
    EXPECT_EQ(world.plain_lines(), Lines{ZelvoAds::kStartUpLine});
    EXPECT_EQ(world.error_lines(), Lines{"ads failure injected"});
}

TEST(ZelvoAdsTest, EachSceneInitialisesTheServiceAgain) {
    // The two scenes differ in their consent flag, so the requests show which facade made them. No
    // frames are run: loading alone is enough for start-up.
    AdWorld world({[](platform::Scene& s) { facade_scene(s, true); }, [](platform::Scene& s) { facade_scene(s); }});
    world.load("A");
    world.load("B");
    world.load("A");
    EXPECT_EQ(world.take_requests(), (Lines{"initialise 1", "hide-banner", "initialise 0", "hide-banner",
                                            "initialise 1", "hide-banner"}));
}

TEST(ZelvoAdsTest, LookupFindsNoneInASceneWithoutAFacade) {
    AdWorld world({[](platform::Scene& s) { s.create("Nothing"); }});
    world.load("A");
    // In a running scene the lookup returns null and does not make a facade of its own, so callers
    // have to check for it.
    EXPECT_EQ(ZelvoAds::Instance(), nullptr);
    EXPECT_TRUE(world.take_requests().empty());
    EXPECT_TRUE(world.error_lines().empty());
}

TEST(ZelvoAdsTest, ASecondFacadeRemovesItsWholeObjectAndTheFirstStays) {
    AdWorld world({[](platform::Scene& s) {
        s.create("First").add_component<ZelvoAds>();
        platform::GameObject& second = s.create("Second");
        // The second facade has consent and the first does not, so an "initialise 1" in the
        // requests would give away a start-up by the wrong one.
        second.add_component<ZelvoAds>().userConsent = true;
        s.create("Child", &second);
    }});
    world.load("A");
    world.frames(1);
    ZelvoAds* current = ZelvoAds::Instance();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->game_object().name(), "First");
    const auto second = world.scene().find_all_named("Second");
    // The removal takes the object and its child with it, not just the component.
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(world.scene().find_all_named("Child").empty());
    // Only the first one initialised the service.
    EXPECT_EQ(world.take_requests(), (Lines{"initialise 0", "hide-banner"}));
}

TEST(ZelvoAdsTest, AfterASceneChangeTheLookupReturnsTheNewScenesFacade) {
    AdWorld world({[](platform::Scene& s) { facade_scene(s); },
                   [](platform::Scene& s) { s.create("Other_Ads").add_component<ZelvoAds>(); },
                   [](platform::Scene& s) { s.create("Nothing"); }});
    world.load("A");
    EXPECT_EQ(ZelvoAds::Instance()->game_object().name(), "Ads");
    world.load("B");
    ASSERT_NE(ZelvoAds::Instance(), nullptr);
    EXPECT_EQ(ZelvoAds::Instance()->game_object().name(), "Other_Ads");
    // The facade has to belong to the scene now loaded; a pointer remembered from the scene before
    // would fail here.
    EXPECT_EQ(&ZelvoAds::Instance()->scene(), &world.scene());
    world.load("C");
    EXPECT_EQ(ZelvoAds::Instance(), nullptr);
}

TEST(ZelvoAdsTest, AFacadeAskedForBeforeItIsCreatedInitialisesBeforeTheRequest) {
    // The asker comes first in build order, so it is enabled before the facade exists.
    struct Asker : platform::Component {
        void on_enable() override { ZelvoAds::Instance()->ShowSmartBanner(2); }
    };
    AdWorld world({[](platform::Scene& s) {
        s.create("Asker").add_component<Asker>();
        s.create("Ads").add_component<ZelvoAds>();
    }});
    world.load("A");
    world.frames(2);
    // The first two requests are the start-up, brought forward by the lookup; the last two are the
    // banner call that was waiting on it. The extra frames show that start-up is not repeated at
    // its usual time.
    EXPECT_EQ(world.take_requests(), (Lines{"initialise 0", "hide-banner", "hide-banner", "show-banner 2"}));
    EXPECT_EQ(world.scene().find_all_named("Ads").size(), 1u);
}

TEST(ZelvoAdsTest, WithoutARunningSceneTheLookupMakesAStandAloneFacadeUntilASceneBringsOne) {
    AdWorld world({[](platform::Scene& s) { facade_scene(s); }});
    // No scene has been loaded yet, which is what makes the lookup create a facade here.
    ZelvoAds* stand_alone = ZelvoAds::Instance();
    ASSERT_NE(stand_alone, nullptr);
    EXPECT_EQ(ZelvoAds::Instance(), stand_alone);
    // Two lookups leave a single line, so the second one found the first one's facade and logged
    // nothing.
    ASSERT_EQ(world.plain_lines().size(), 1u);
    stand_alone->ShowInterstitial(9);
    // The stand-alone facade passes requests on without having initialised the service.
    EXPECT_EQ(world.take_requests(), Lines{"show-interstitial 9"});

    world.load("A");
    // The scene's facade takes the place of the stand-alone one, and unlike a second facade within
    // a scene it is not removed as a duplicate.
    ASSERT_NE(ZelvoAds::Instance(), stand_alone);
    EXPECT_EQ(ZelvoAds::Instance()->game_object().name(), "Ads");
    EXPECT_EQ(world.take_requests(), (Lines{"initialise 0", "hide-banner"}));
}

}  // namespace
