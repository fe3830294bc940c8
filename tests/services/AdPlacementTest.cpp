/*
 * Checks which ad requests the placements make, in what order and at what time. Most tests load a
 * small scene holding a ZelvoAds facade and a Spot with one placement, then switch the spot, run
 * frames or change scene, and compare the requests recorded since the last take_requests. Because
 * that call starts a new batch, each test must first clear or expect the facade's own start-up
 * requests. The later tests time the icon's cycle on the game clock, press link buttons and let
 * the service fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AdWorld.h"
#include "platform/core/Time.h"
#include "platform/services/ServiceError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/BackToMainMenuAd.h"
#include "services/LoadingAd.h"
#include "services/MoreGames.h"
#include "services/PanelAds.h"
#include "services/PrivacyPolicyAd.h"
#include "services/RateUS.h"
#include "services/SelectionSceneAds.h"
#include "services/ShowSmartBanner.h"
#include "services/ZelvoAds.h"
#include "services/ZelvoIconAd.h"
#include "services/ZelvoNativeAd.h"

namespace {

using Lines = std::vector<std::string>;
using Place = std::function<void(platform::GameObject&)>;

// A scene with a facade and "Canvas/Spot" carrying the placement; the spot
// starts switched off unless `active`, and `with_facade` false leaves the facade out.
AdWorld::Builder spot_scene(Place place, bool active = false, bool with_facade = true) {
    // Everything is captured by value because the builder runs later, when a scene is loaded, and
    // may run again on a reload; the arguments of this call are gone by then.
    return [place = std::move(place), active, with_facade](platform::Scene& s) {
        if (with_facade) s.create("Ads").add_component<ZelvoAds>();
        platform::GameObject& spot = s.create("Spot", &s.create("Canvas"));
        // The state is set before the placement is added, so a placement meant to start switched
        // off is never attached to an active object.
        spot.set_active(active);
        place(spot);
    };
}

// Often called while the spot is switched off, so the lookup has to include inactive objects. A
// scene holding a Spot must be loaded, as front() on an empty result is undefined.
platform::GameObject& spot(AdWorld& world) { return *world.scene().find_all_named("Spot").front(); }

// Loads the scene and drops the facade's start-up requests.
void start(AdWorld& world) {
    // Without the frame and the discarded batch, the first comparison in a test would also contain
    // the facade's initialise and hide-banner requests.
    world.load("A");
    world.frames(1);
    world.take_requests();
}

// One placement with the exact requests it makes on each switch. An empty list means that it must
// ask for nothing, not that the case is unchecked.
struct ToggleCase {
    const char* name;
    Place place;
    Lines on_enable;
    Lines on_disable;
};

TEST(AdPlacementTest, EachPlacementMakesItsRequestsInOrderWhenSwitchedOnAndOff) {
    // The number in each expected request is the index set in the same row, so the two have to be
    // changed together.
    const std::vector<ToggleCase> cases = {
        {"SelectionSceneAds", [](auto& o) { o.template add_component<SelectionSceneAds>().sceneIndex = 4; },
         {"show-interstitial 4", "hide-banner", "show-banner 4"}, {}},
        {"PanelAds",
         [](auto& o) {
             auto& p = o.template add_component<PanelAds>();
             // The two indexes differ on purpose of the check: 3 must appear when the panel opens
             // and 1 when it closes, so mixing them up would show.
             p.PanelAdsIndex = 3;
             p.SmartBannerIndex = 1;
         },
         {"hide-banner", "show-banner 3", "show-interstitial 3"}, {"hide-banner", "show-banner 1"}},
        {"PrivacyPolicyAd", [](auto& o) { o.template add_component<PrivacyPolicyAd>().sceneIndex = 5; },
         {"hide-banner"}, {"hide-banner", "show-banner 5"}},
        {"LoadingAd", [](auto& o) { o.template add_component<LoadingAd>().sceneIndex = 2; },
         {"hide-banner", "show-banner 2"}, {"hide-banner"}},
        {"ShowSmartBanner", [](auto& o) { o.template add_component<ShowSmartBanner>().sceneIndex = 6; },
         {"hide-banner", "show-banner 6"}, {}},
        {"ZelvoNativeAd", [](auto& o) { o.template add_component<ZelvoNativeAd>().sceneIndex = 2; },
         {"show-native Canvas/Spot 2"}, {"hide-native 2"}},
        {"ZelvoIconAd", [](auto& o) { o.template add_component<ZelvoIconAd>().sceneIndex = 1; },
         {"show-icon Canvas/Spot 1"}, {"hide-icon Canvas/Spot 1"}},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld world({spot_scene(c.place)});
        start(world);
        // The second round shows that a placement asks again every time it is switched on, not
        // just the first time.
        for (int round = 0; round < 2; ++round) {
            spot(world).set_active(true);
            EXPECT_EQ(world.take_requests(), c.on_enable);
            spot(world).set_active(false);
            EXPECT_EQ(world.take_requests(), c.on_disable);
        }
        EXPECT_TRUE(world.error_lines().empty());
    }
}

TEST(AdPlacementTest, PlacementsActiveAtLoadAskAfterTheFacadeHasStartedUp) {
    AdWorld world({spot_scene([](auto& o) { o.template add_component<ShowSmartBanner>().sceneIndex = 6; }, true)});
    world.load("A");
    world.frames(2);
    // The first two requests are the facade's start-up; the second hide-banner and the show-banner
    // are the placement's. Were the placement to run first, its banner would be hidden again by
    // the start-up.
    EXPECT_EQ(world.take_requests(), (Lines{"initialise 0", "hide-banner", "hide-banner", "show-banner 6"}));
    EXPECT_TRUE(world.ads().banner_shown());
}

TEST(AdPlacementTest, PrivacyPolicyWithoutAnIndexComplainsAndStillMakesItsRequests) {
    AdWorld world({spot_scene([](auto& o) { o.template add_component<PrivacyPolicyAd>(); })});
    start(world);
    spot(world).set_active(true);
    EXPECT_EQ(world.error_lines(), Lines{"Add Scene Index in PrivacyPolicyAd"});
    // Only the hiding happens on switching on. The index left at its default shows up later, as
    // the 0 in show-banner 0.
    EXPECT_EQ(world.take_requests(), Lines{"hide-banner"});
    spot(world).set_active(false);
    EXPECT_EQ(world.take_requests(), (Lines{"hide-banner", "show-banner 0"}));
    // Reading the error lines does not empty them, so a count still at one means that switching
    // off added no second complaint.
    EXPECT_EQ(world.error_lines().size(), 1u);
}

// Relies on the class's flag being unset at the start: an earlier activation in the same process
// would put an interstitial into the first batch.
TEST(AdPlacementTest, BackToMainMenuShowsTheInterstitialFromTheSecondActivationInTheProcessOn) {
    const auto place = [](auto& o) { o.template add_component<BackToMainMenuAd>().sceneIndex = 7; };
    // The second scene's spot is active from the start, so loading B is itself an activation and
    // needs no switch.
    AdWorld world({spot_scene(place), spot_scene(place, true)});
    start(world);
    spot(world).set_active(true);
    EXPECT_EQ(world.take_requests(), (Lines{"hide-banner", "show-banner 7"}));
    spot(world).set_active(false);
    // The batch checked next covers the switch off as well, which shows that this placement asks
    // for nothing when it goes.
    spot(world).set_active(true);
    EXPECT_EQ(world.take_requests(), (Lines{"show-interstitial 7", "hide-banner", "show-banner 7"}));
    // The flag is the class's: another scene's instance carries on from it.
    world.load("B");
    // B has its own facade, whose start-up requests come first. The interstitial after them, on
    // this new instance's first activation, is what proves that the flag is shared.
    EXPECT_EQ(world.take_requests(),
              (Lines{"initialise 0", "hide-banner", "show-interstitial 7", "hide-banner", "show-banner 7"}));
}

TEST(AdPlacementTest, LoadingBannerGoesWhenItsObjectIsDestroyed) {
    AdWorld world({spot_scene([](auto& o) { o.template add_component<LoadingAd>().sceneIndex = 2; }, true)});
    start(world);
    world.scene().destroy(spot(world));
    // Exactly one request: destroying an active object must not hide the banner once for the
    // switch off and once more for the destruction.
    EXPECT_EQ(world.take_requests(), Lines{"hide-banner"});
}

TEST(AdPlacementTest, TheSceneEndingIsNoSwitchOff) {
    // Only the destroyed reactions answer a scene change: no banner is asked
    // for a screen that is going away, and the loading banner is hidden once.
    const std::vector<std::pair<const char*, Place>> cases = {
        {"PanelAds", [](auto& o) { o.template add_component<PanelAds>().SmartBannerIndex = 1; }},
        {"PrivacyPolicyAd", [](auto& o) { o.template add_component<PrivacyPolicyAd>().sceneIndex = 1; }},
        {"ZelvoNativeAd", [](auto& o) { o.template add_component<ZelvoNativeAd>().sceneIndex = 1; }},
        {"LoadingAd", [](auto& o) { o.template add_component<LoadingAd>().sceneIndex = 1; }},
        {"ZelvoIconAd", [](auto& o) { o.template add_component<ZelvoIconAd>().sceneIndex = 1; }},
    };
    // Matched to the cases by position, so both lists have to keep the same length and order.
    const std::vector<Lines> at_end = {{}, {}, {}, {"hide-banner"}, {"hide-icon Canvas/Spot 1"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        // The second scene has no facade, so no start-up requests mix with what the ending scene
        // asks for.
        AdWorld world({spot_scene(cases[i].second, true), [](platform::Scene& s) { s.create("Empty"); }});
        start(world);
        world.load("B");
        EXPECT_EQ(world.take_requests(), at_end[i]);
        EXPECT_TRUE(world.error_lines().empty());
    }
}

TEST(AdPlacementTest, NativeAndIconPlacementsWithoutAFacadeAskNothingAndGoOn) {
    AdWorld world({spot_scene(
        [](auto& o) {
            o.template add_component<ZelvoNativeAd>().sceneIndex = 2;
            o.template add_component<ZelvoIconAd>().sceneIndex = 1;
        },
        true, false)});
    world.load("A");
    // Twenty seconds cover two full icon cycles of 8.5 seconds, so a timer that reached for the
    // missing facade would be noticed.
    world.run_until(20.0);
    spot(world).set_active(false);
    spot(world).set_active(true);
    // Loading the scene again also ends the first one, which runs the placements' reactions to
    // being destroyed without a facade.
    world.load("A");
    EXPECT_TRUE(world.take_requests().empty());
    EXPECT_TRUE(world.error_lines().empty());
}

TEST(AdPlacementTest, PlacementsThatNeedAFacadeNameThemselvesWhenThereIsNone) {
    AdWorld world({spot_scene([](auto& o) { o.template add_component<ShowSmartBanner>().sceneIndex = 1; }, true,
                              false)});
    world.load("A");
    EXPECT_TRUE(world.take_requests().empty());
    // Must stop the test when it fails, because the next line reads the first element.
    ASSERT_EQ(world.error_lines().size(), 1u);
    EXPECT_EQ(world.error_lines()[0], "No ZelvoAds in scene 'A' for ShowSmartBanner on Canvas/Spot");
}

// ---- the icon's refresh cycle, on game time ----

struct Timed {
    double at;
    std::string request;
    // Compares the times exactly, with no tolerance, so actual and expected times have to be
    // rounded by the same formula.
    bool operator==(const Timed&) const = default;
};

// Lets a failed comparison print request and time in readable form.
std::ostream& operator<<(std::ostream& out, const Timed& t) { return out << t.request << " @" << t.at; }

// Runs to `until`, noting the game time at which each request is made;
// `step` runs before each frame.
std::vector<Timed> timeline(AdWorld& world, double until, const std::function<void(double)>& step = {}) {
    std::vector<Timed> out;
    // The small margin keeps a clock that has summed up to just under the limit from running one
    // frame too many.
    while (world.engine().time().time() + 1e-9 < until) {
        if (step) step(world.engine().time().time());
        // Collects what the step caused, stamped with the time before the frame. The second
        // collection after the frame gives the frame's own requests the later time. Anything
        // pending on entry would be stamped too, so callers empty the batch first.
        for (auto& r : world.take_requests()) out.push_back({world.engine().time().time(), r});
        world.frames(1);
        for (auto& r : world.take_requests()) out.push_back({world.engine().time().time(), r});
    }
    // Times to the nearest frame, so the check reads in seconds.
    for (Timed& t : out) t.at = std::round(t.at * 60.0) / 60.0;
    return out;
}

const Place kIcon = [](platform::GameObject& o) { o.add_component<ZelvoIconAd>().sceneIndex = 1; };
constexpr const char* kShow = "show-icon Canvas/Spot 1";
constexpr const char* kHide = "hide-icon Canvas/Spot 1";

// Rounds like timeline does, which the exact comparison needs: 8.5 seconds is frame 510, and 510 /
// 60 gives the value that timeline computes for that frame.
double frame_at(double seconds) { return std::round(seconds * 60.0) / 60.0; }

TEST(AdPlacementTest, AnIconStaysUpByBeingRemovedAndShownAgainEveryEightAndAHalfSeconds) {
    AdWorld world({spot_scene(kIcon, true)});
    world.load("A");
    world.take_requests();
    // The service keeps its full list even after take_requests, so the request made at load can
    // still be read here.
    EXPECT_EQ(world.ads().requests().back(), kShow);  // at load, before any frame
    // Shown at 0, the icon is hidden 8 seconds later and shown again after another half second.
    // The next 8 seconds count from that showing, hence 16.5 and then 17.
    const std::vector<Timed> expected = {
        {frame_at(8.0), kHide}, {frame_at(8.5), kShow}, {frame_at(16.5), kHide}, {frame_at(17.0), kShow}};
    EXPECT_EQ(timeline(world, 20.0), expected);
}

TEST(AdPlacementTest, SwitchingTheIconOffStopsItsCycleAndSwitchingItOnStartsAFreshOne) {
    AdWorld world({spot_scene(kIcon, true)});
    world.load("A");
    world.take_requests();
    // The step runs before every frame, so these flags make each switch happen only once.
    bool off = false;
    bool on = false;
    const auto step = [&](double now) {
        if (!off && now >= 5.0 - 1e-9) {
            off = true;
            spot(world).set_active(false);
        }
        if (!on && now >= 12.0 - 1e-9) {
            on = true;
            spot(world).set_active(true);
        }
    };
    // Nothing happens at 8.0, when the first cycle would have hidden the icon, because it was
    // switched off at 5. The new cycle counts from 12: hidden at 20, shown at 20.5.
    const std::vector<Timed> expected = {
        {frame_at(5.0), kHide}, {frame_at(12.0), kShow}, {frame_at(20.0), kHide}, {frame_at(20.5), kShow}};
    EXPECT_EQ(timeline(world, 21.0, step), expected);
}

TEST(AdPlacementTest, AStoppedClockHoldsTheIconCycle) {
    AdWorld world({spot_scene(kIcon, true)});
    world.load("A");
    world.take_requests();
    world.engine().time().set_time_scale(0.0f);
    // 1800 frames, far more than a cycle needs, yet none of them may count while the time scale is
    // zero.
    world.frames(60 * 30);
    EXPECT_TRUE(world.take_requests().empty());
    world.engine().time().set_time_scale(1.0f);
    // 482 frames are just over 8 seconds, enough for the hiding but short of the showing at 8.5.
    // Had the stopped frames counted, the hiding would have come earlier.
    world.frames(8 * 60 + 2);
    EXPECT_EQ(world.take_requests(), Lines{kHide});
}

// ---- outward links ----

// A button on a screen of its own, in its own place along the top.
platform::GameObject& link_button(platform::Scene& s, const std::string& name, int slot) {
    // The first button creates the shared screen with its canvas and later ones reuse it, so the
    // order of the calls does not matter.
    platform::GameObject* screen = s.find("Screen");
    if (screen == nullptr) {
        screen = &s.create("Screen");
        screen->add_component<platform::Canvas>();
    }
    platform::GameObject& button = s.create(name, screen);
    // Slot 0 spans x 100 to 400 and slot 1 spans 500 to 800. The gap keeps a tap on one button
    // from landing on the other.
    button.add_component<platform::Button>(platform::Rect{100.0f + 400.0f * static_cast<float>(slot), 100, 300, 150});
    return button;
}

TEST(AdPlacementTest, LinkButtonsOpenTheServicesAddressesThroughTheFacade) {
    AdWorld world({[](platform::Scene& s) {
        s.create("Ads").add_component<ZelvoAds>();
        link_button(s, "Rate", 0).add_component<RateUS>();
        link_button(s, "More", 1).add_component<MoreGames>();
    }});
    world.load("A");
    world.frames(1);
    auto* rate = world.scene().find("Rate")->get_component<RateUS>();
    auto* more = world.scene().find("More")->get_component<MoreGames>();
    // The test never sets these pointers, so each component must have found the Button on its own
    // object by now.
    ASSERT_NE(rate->RateUSButton, nullptr);
    ASSERT_NE(more->MoreAppsButton, nullptr);
    EXPECT_TRUE(world.press("Rate"));
    EXPECT_TRUE(world.press("More"));
    EXPECT_TRUE(world.press("Rate"));
    // Pressing Rate a second time must open its address again, and the order must follow the
    // presses.
    EXPECT_EQ(world.opener().opened(), (Lines{platform::RecordingAdService::kDefaultRateUsAddress,
                                              platform::RecordingAdService::kDefaultMoreAppsAddress,
                                              platform::RecordingAdService::kDefaultRateUsAddress}));
    const Lines log = world.plain_lines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "RateUs"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "MoreApps"), 1);
}

TEST(AdPlacementTest, LinkButtonsWithAFailingServiceOpenNothingAndTheGameGoesOn) {
    auto failing = std::make_unique<platform::RecordingAdService>();
    // Set before the world takes ownership, so the service is already failing while the scene
    // starts up.
    failing->set_fail(true);
    AdWorld world({[](platform::Scene& s) {
                       s.create("Ads").add_component<ZelvoAds>();
                       link_button(s, "Rate", 0).add_component<RateUS>();
                   }},
                  std::move(failing));
    world.load("A");
    world.frames(1);
    EXPECT_TRUE(world.press("Rate"));
    EXPECT_TRUE(world.opener().addresses().empty());
    // Only the last error is compared, since the failing service may have caused others before the
    // press.
    EXPECT_EQ(world.error_lines().back(), "ads failure injected");
}

TEST(AdPlacementTest, AnInterstitialThatFailsStillLetsTheBannerThrough) {
    class NoInterstitials : public platform::RecordingAdService {
    public:
        void show_interstitial(std::int32_t placement) override {
            // Records the request before throwing, so the failed interstitial still appears in the
            // expected list below.
            RecordingAdService::show_interstitial(placement);
            throw platform::ServiceError("no interstitial today");
        }
    };
    AdWorld world({spot_scene([](auto& o) { o.template add_component<SelectionSceneAds>().sceneIndex = 4; }, true)},
                  std::make_unique<NoInterstitials>());
    world.load("A");
    EXPECT_EQ(world.take_requests(),
              (Lines{"initialise 0", "hide-banner", "show-interstitial 4", "hide-banner", "show-banner 4"}));
    // The failure is logged once and goes no further; the hide-banner and show-banner after it
    // show that the placement carried on.
    EXPECT_EQ(world.error_lines(), Lines{"no interstitial today"});
    EXPECT_TRUE(world.ads().banner_shown());
}

}  // namespace
