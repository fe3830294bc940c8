#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tapped.h"
#include "TestWorld.h"
#include "platform/house_ads/LocalAdService.h"
#include "platform/services/RecordingAdService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/services/ServiceError.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::LocalAdService;

bool live_interstitial(const LocalAdService& ads) { return ads.interstitial() != nullptr; }

// The object's own components of that type and those of everything below it, depth first.
template <class T>
void collect(GameObject& object, std::vector<T*>& out) {
    if (T* own = object.get_component<T>()) out.push_back(own);
    for (GameObject* child : object.children()) collect(*child, out);
}
template <class T>
std::vector<T*> all_below(GameObject& object) {
    std::vector<T*> out;
    collect(object, out);
    return out;
}

// The house ads as the engine's ad service, behind a recording service that
// writes every request down as the app's observer does; scenes "A", "B"...
struct HouseAdWorld {
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    LocalAdService* house = nullptr;
    platform::RecordingAdService* ads = nullptr;  // every request the game made, passed on to `house`

    HouseAdWorld(std::vector<TestWorld::Builder> scenes, LocalAdService::Settings settings) {
        auto service = std::make_unique<LocalAdService>(std::move(settings));
        house = service.get();
        auto recording = std::make_unique<platform::RecordingAdService>(std::move(service));
        ads = recording.get();
        world->engine().set_ads(std::move(recording));
        std::vector<std::pair<std::string, TestWorld::Builder>> named;
        char name = 'A';
        for (auto& build : scenes) named.emplace_back(std::string(1, name++), std::move(build));
        world->set_scenes(std::move(named));
    }
};

// A scene with a panel widget and an icon spot widget for the house ads to go in.
struct HouseAds : HouseAdWorld {
    explicit HouseAds(bool fail = false)
        : HouseAdWorld({[](platform::Scene& s) {
                            GameObject& canvas = s.create("Canvas");
                            canvas.add_component<platform::Canvas>();
                            s.create("Pause_Panel", &canvas)
                                .add_component<platform::Panel>(platform::Rect{100, 100, 800, 600});
                            s.create("Icon_Spot", &canvas)
                                .add_component<platform::Image>(platform::Rect{1700, 40, 160, 160});
                        },
                        [](platform::Scene& s) { s.create("Other"); }},
                       LocalAdService::Settings{"", "", fail}) {
        world->load("A");
    }
    GameObject& find(const std::string& name) { return world->object(name); }
};

TEST(LocalAdServiceTest, ABannerIsAStripOnItsOwnCanvasUntilHidden) {
    HouseAds h;
    h.ads->show_banner(3);
    GameObject* banner = h.house->banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->name(), LocalAdService::kBannerName);
    EXPECT_NE(banner->get_component<platform::Canvas>(), nullptr);
    EXPECT_NE(banner->get_component_in_children<platform::Panel>(), nullptr);
    EXPECT_TRUE(banner->active_in_hierarchy());

    // A new placement replaces the banner: one strip on screen.
    h.ads->show_banner(4);
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kBannerName).size(), 1u);

    GameObject* strip = h.house->banner();
    h.ads->hide_banner();
    EXPECT_EQ(h.house->banner(), nullptr);
    EXPECT_FALSE(strip->active_in_hierarchy());
    h.ads->hide_banner();  // nothing on screen: still fine
    // The next banner switches the same strip back on.
    h.ads->show_banner(5);
    EXPECT_EQ(h.house->banner(), strip);
    EXPECT_TRUE(strip->active_in_hierarchy());
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kBannerName).size(), 1u);
}

TEST(LocalAdServiceTest, AnInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
    HouseAds h;
    h.ads->show_interstitial(2);
    GameObject* shown = h.house->interstitial();
    ASSERT_NE(shown, nullptr);
    auto* canvas = shown->get_component<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sort_order, 0);
    const auto* backdrop = shown->get_component_in_children<platform::Panel>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->canvas_rect(), (platform::Rect{0, 0, platform::kCanvasWidth, platform::kCanvasHeight}));

    GameObject* close = h.world->scene().find(LocalAdService::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->is_descendant_of(*shown));
    EXPECT_TRUE(tapped(h.world->tap(LocalAdService::kCloseButtonName)));
    EXPECT_EQ(h.house->interstitial(), nullptr);
    EXPECT_TRUE(shown->destroyed());
    // The service wrote the request down all the same.
    EXPECT_EQ(h.ads->requests().back(), "show-interstitial 2");
}

TEST(LocalAdServiceTest, NativeAndIconAdsSitInsideTheirObjects) {
    HouseAds h;
    // One at a time: the native ad first, then the icon once it has gone.
    h.ads->show_native("Canvas/Pause_Panel", 2);
    GameObject* native = h.house->native_ad(2);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->parent(), &h.find("Pause_Panel"));
    // Inside the panel's rectangle.
    const platform::Rect n = native->get_component<platform::Panel>()->canvas_rect();
    EXPECT_GE(n.x, 100);
    EXPECT_LE(n.x + n.w, 900);

    // Hiding the panel hides its ad with it; the service keeps it shown.
    h.find("Pause_Panel").set_active(false);
    EXPECT_FALSE(native->active_in_hierarchy());
    h.ads->hide_native(2);
    EXPECT_FALSE(native->active_self());
    EXPECT_EQ(h.house->native_ad(2), nullptr);

    h.ads->show_icon("Canvas/Icon_Spot", 1);
    GameObject* icon = h.house->icon_ad("Canvas/Icon_Spot", 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent(), &h.find("Icon_Spot"));
    // Covering the icon spot.
    EXPECT_EQ(icon->get_component<platform::Image>()->canvas_rect(), (platform::Rect{1700, 40, 160, 160}));
    h.ads->hide_icon("Canvas/Icon_Spot", 1);
    EXPECT_FALSE(icon->active_self());
    EXPECT_EQ(h.house->icon_ad("Canvas/Icon_Spot", 1), nullptr);

    // Shown again: the same objects, switched back on.
    h.find("Pause_Panel").set_active(true);
    h.ads->show_icon("Canvas/Icon_Spot", 1);
    EXPECT_EQ(h.house->icon_ad("Canvas/Icon_Spot", 1), icon);
    h.ads->hide_icon("Canvas/Icon_Spot", 1);
    h.ads->show_native("Canvas/Pause_Panel", 2);
    EXPECT_EQ(h.house->native_ad(2), native);
    EXPECT_TRUE(native->active_in_hierarchy());
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kIconName).size(), 1u);

    // A native ad of the same placement in another panel moves there.
    h.ads->show_native("Canvas/Icon_Spot", 2);
    ASSERT_NE(h.house->native_ad(2), nullptr);
    EXPECT_EQ(h.house->native_ad(2)->parent(), &h.find("Icon_Spot"));
    EXPECT_TRUE(native->destroyed());
}

TEST(LocalAdServiceTest, AnAdForAnObjectThatIsNotThereIsWrittenDownAndDrawsNothing) {
    HouseAds h;
    h.ads->show_native("Canvas/Missing", 2);
    h.ads->show_icon("Nowhere", 1);
    EXPECT_EQ(h.house->native_ad(2), nullptr);
    EXPECT_EQ(h.house->icon_ad("Nowhere", 1), nullptr);
    EXPECT_EQ(h.ads->requests(), (std::vector<std::string>{"show-native Canvas/Missing 2", "show-icon Nowhere 1"}));
}

TEST(LocalAdServiceTest, FailingRequestsAreWrittenDownAndShowNothing) {
    HouseAds h(true);
    const std::vector<std::function<void()>> calls = {
        [&] { h.ads->initialise(true); },
        [&] { h.ads->show_banner(3); },
        [&] { h.ads->show_interstitial(3); },
        [&] { h.ads->show_native("Canvas/Pause_Panel", 2); },
        [&] { h.ads->show_icon("Canvas/Icon_Spot", 1); },
        [&] { h.ads->rate_us_address(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const platform::ServiceError& error) {
            EXPECT_STREQ(error.what(), "ads failure injected");
        }
    }
    EXPECT_EQ(h.ads->requests().size(), 5u);
    EXPECT_EQ(h.house->banner(), nullptr);
    EXPECT_EQ(h.house->interstitial(), nullptr);
    EXPECT_EQ(h.house->native_ad(2), nullptr);
    EXPECT_EQ(h.house->icon_ad("Canvas/Icon_Spot", 1), nullptr);
}

TEST(LocalAdServiceTest, HouseAdsGoWithTheirSceneAndAHeldBannerComesBackInTheNext) {
    HouseAds h;
    h.ads->show_banner(3);
    GameObject* first = h.house->banner();
    ASSERT_NE(first, nullptr);
    h.ads->show_interstitial(3);
    ASSERT_NE(h.house->interstitial(), nullptr);
    h.world->load("B");
    EXPECT_EQ(h.house->interstitial(), nullptr);
    EXPECT_EQ(h.house->banner(), nullptr);
    // The service still holds the banner on screen: the next request puts it
    // in this scene (an icon, which waits behind the banner).
    h.ads->show_icon("Other", 1);
    ASSERT_NE(h.house->banner(), nullptr);
    EXPECT_EQ(&h.house->banner()->scene(), &h.world->scene());
    EXPECT_EQ(h.house->icon_ad("Other", 1), nullptr);
    h.ads->hide_banner();
    EXPECT_EQ(h.house->banner(), nullptr);
    EXPECT_NE(h.house->icon_ad("Other", 1), nullptr);
}

TEST(LocalAdServiceTest, AHideWhileASceneEndsAddsNothingToIt) {
    // Asks for a hide from its scene's teardown, before anything else in that scene asked.
    struct HidesAtTheEnd : platform::Component {
        std::size_t* added;
        explicit HidesAtTheEnd(std::size_t* added) : added(added) {}
        void on_destroy() override {
            const std::size_t before = scene().objects().size();
            platform::Engine::current().ads().hide_icon("Canvas/Icon_Spot", 1);
            *added = scene().objects().size() - before;
        }
    };
    std::size_t added = 99;
    HouseAdWorld h({[](platform::Scene& s) { s.create("Canvas"); },
                    [&added](platform::Scene& s) { s.create("Leaving").add_component<HidesAtTheEnd>(&added); }},
                   {});
    h.world->load("A");
    h.ads->show_banner(1);
    ASSERT_NE(h.house->banner(), nullptr);
    h.world->load("B");
    h.world->load("A");
    EXPECT_EQ(h.ads->requests().back(), "hide-icon Canvas/Icon_Spot 1");
    EXPECT_EQ(added, 0u);
    EXPECT_TRUE(h.world->scene().find_all_named(LocalAdService::kBannerName).empty());
    EXPECT_TRUE(h.house->banner_shown());
}

// What a child reads on a house ad: no placement numbers, no debug text.
TEST(LocalAdServiceTest, HouseAdsShowNoPlacementNumbers) {
    HouseAds h;
    std::vector<std::string> texts;
    const auto read = [&](GameObject* ad) {
        ASSERT_NE(ad, nullptr);
        for (auto* text : all_below<platform::Text>(*ad)) texts.push_back(text->text);
    };
    // Each on its own, as they are shown.
    h.ads->show_icon("Canvas/Icon_Spot", 4);
    read(h.house->icon_ad("Canvas/Icon_Spot", 4));
    h.ads->show_banner(7);
    read(h.house->banner());
    h.ads->show_native("Canvas/Pause_Panel", 3);
    read(h.house->native_ad(3));
    h.ads->show_interstitial(5);
    read(h.house->interstitial());
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("placement"), std::string::npos);
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos);
    }
}

// The icon spot blinks as its placement refreshes it (hidden, then shown half
// a second later): whenever the icon is up it is a whole picture, and each
// return brings another design.
TEST(LocalAdServiceTest, AnIconComesBackAsAWholePictureInAnotherDesign) {
    HouseAds h;
    h.ads->show_icon("Canvas/Icon_Spot", 4);
    GameObject* icon = h.house->icon_ad("Canvas/Icon_Spot", 4);
    ASSERT_NE(icon, nullptr);
    const auto picture = [&] {
        const auto images = all_below<platform::Image>(*icon);
        EXPECT_EQ(images.size(), 2u);
        return std::pair{images.front()->color, images.back()->kind};
    };
    const auto first = picture();
    EXPECT_GT(first.first.a, 0.9f);
    EXPECT_EQ(first.second, platform::ImageKind::Logo);
    h.ads->hide_icon("Canvas/Icon_Spot", 4);
    h.ads->show_icon("Canvas/Icon_Spot", 4);
    ASSERT_EQ(h.house->icon_ad("Canvas/Icon_Spot", 4), icon);
    const auto second = picture();
    EXPECT_FALSE(second.first.r == first.first.r && second.first.g == first.first.g && second.first.b == first.first.b);
    // Asked again while up, it stays as it is.
    h.ads->show_icon("Canvas/Icon_Spot", 4);
    EXPECT_EQ(picture().first.b, second.first.b);
}

// Full-screen ads are rare: one at most in every three minutes of play, the
// engine's unscaled clock counting (a level stopped at time scale 0 still
// counts as time at the screen). Each one shown or held back is a log line.
TEST(LocalAdServiceTest, AnInterstitialWithinThreeMinutesOfTheLastIsHeldBack) {
    HouseAds h;
    platform::Engine& engine = h.world->engine();
    const auto lines_about = [&] {
        std::vector<std::string> out;
        for (const std::string& line : h.world->plain_lines()) {
            if (line.rfind("House ad ", 0) == 0) out.push_back(line);
        }
        return out;
    };
    const auto close = [&] {
        if (GameObject* ad = h.house->interstitial()) {
            EXPECT_TRUE(tapped(h.world->tap(LocalAdService::kCloseButtonName)));
            EXPECT_FALSE(live_interstitial(*h.house)) << ad->name();
        }
    };
    const auto at = [&](double seconds) {
        while (engine.time().unscaled_time() + 1e-9 < seconds) engine.frame(TestWorld::kFrame);
    };

    h.ads->show_interstitial(6);
    EXPECT_NE(h.house->interstitial(), nullptr);
    close();
    at(60.0);
    engine.time().set_time_scale(0.0f);  // a failed level: play time still passes
    h.ads->show_interstitial(5);
    EXPECT_EQ(h.house->interstitial(), nullptr);
    at(179.5);
    h.ads->show_interstitial(6);
    EXPECT_EQ(h.house->interstitial(), nullptr);
    at(180.1);
    h.ads->show_interstitial(6);
    EXPECT_NE(h.house->interstitial(), nullptr);
    // A second one while the first is still up is held back too.
    h.ads->show_interstitial(2);
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kInterstitialName).size(), 1u);

    EXPECT_EQ(lines_about(), (std::vector<std::string>{
                                 "House ad shown: interstitial, placement 6",
                                 "House ad held back: interstitial, placement 5",
                                 "House ad held back: interstitial, placement 6",
                                 "House ad shown: interstitial, placement 6",
                                 "House ad held back: interstitial, placement 2",
                             }));
    // Every request is written down all the same: the cap is what the service shows.
    std::size_t asked = 0;
    for (const std::string& r : h.ads->requests()) asked += r.rfind("show-interstitial", 0) == 0 ? 1 : 0;
    EXPECT_EQ(asked, 5u);
}

TEST(LocalAdServiceTest, TheGapBetweenInterstitialsIsASetting) {
    LocalAdService::Settings settings;
    EXPECT_DOUBLE_EQ(settings.interstitial_gap_seconds, 180.0);
    settings.interstitial_gap_seconds = 0.0;
    HouseAdWorld h({[](platform::Scene& s) { s.create("Canvas"); }}, settings);
    h.world->load("A");
    h.ads->show_interstitial(1);
    h.ads->show_interstitial(2);
    EXPECT_EQ(h.world->plain_lines(), (std::vector<std::string>{"House ad shown: interstitial, placement 1",
                                                                "House ad shown: interstitial, placement 2"}));
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kInterstitialName).size(), 1u);
}

// One house ad on screen at a time, whatever a screen asks for: the
// interstitial alone, then a native ad, the banner, an icon. What waits
// comes on when what it waited for goes, and a request that must wait says
// so in the log.
TEST(LocalAdServiceTest, OneHouseAdIsOnScreenAtATime) {
    HouseAds h;
    const auto house_lines = [&] {
        std::vector<std::string> out;
        for (const std::string& line : h.world->take_plain_lines()) {
            if (line.rfind("House ad ", 0) == 0) out.push_back(line);
        }
        return out;
    };
    const auto shown = [&] { return h.house->on_screen(); };
    using Kinds = std::vector<std::string>;

    h.ads->show_icon("Canvas/Icon_Spot", 4);
    EXPECT_EQ(shown(), Kinds{"icon"});
    h.ads->show_banner(1);
    EXPECT_EQ(shown(), Kinds{"banner"});
    // The icon's next refresh waits behind the banner, and says so.
    h.ads->hide_icon("Canvas/Icon_Spot", 4);
    h.ads->show_icon("Canvas/Icon_Spot", 4);
    EXPECT_EQ(shown(), Kinds{"banner"});
    h.ads->show_native("Canvas/Pause_Panel", 3);
    EXPECT_EQ(shown(), Kinds{"native"});
    h.ads->show_interstitial(12);
    EXPECT_EQ(shown(), Kinds{"interstitial"});
    h.ads->show_banner(2);
    EXPECT_EQ(shown(), Kinds{"interstitial"});
    EXPECT_EQ(house_lines(), (Kinds{"House ad held back: icon, placement 4: banner shown",
                                    "House ad shown: interstitial, placement 12",
                                    "House ad held back: banner, placement 2: interstitial shown"}));

    // Each one gone brings on the next that waits.
    h.world->scene().find(LocalAdService::kCloseButtonName)->get_component<platform::Button>()->click();
    EXPECT_EQ(shown(), Kinds{"native"});
    h.ads->hide_native(3);
    EXPECT_EQ(shown(), Kinds{"banner"});
    h.ads->hide_banner();
    EXPECT_EQ(shown(), Kinds{"icon"});
    EXPECT_TRUE(house_lines().empty());
}

// A second icon or native ad of a screen waits for the first one as well.
TEST(LocalAdServiceTest, ASecondIconWaitsForTheFirst) {
    HouseAds h;
    h.ads->show_icon("Canvas/Icon_Spot", 4);
    h.ads->show_icon("Canvas/Pause_Panel", 5);
    EXPECT_EQ(h.house->on_screen(), (std::vector<std::string>{"icon"}));
    EXPECT_NE(h.house->icon_ad("Canvas/Icon_Spot", 4), nullptr);
    EXPECT_EQ(h.house->icon_ad("Canvas/Pause_Panel", 5), nullptr);
    const auto lines = h.world->take_plain_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "House ad held back: icon, placement 5: icon shown"), lines.end());
    h.ads->hide_icon("Canvas/Icon_Spot", 4);
    EXPECT_NE(h.house->icon_ad("Canvas/Pause_Panel", 5), nullptr);
}

// Turned off by a grown-up (the stored key is 1): every request is still
// taken and written down, none shows, and each says why in the log; turned
// on again, the next request shows.
TEST(LocalAdServiceTest, HouseAdsTurnedOffShowNothingAndSayWhy) {
    LocalAdService::Settings settings;
    settings.turned_off_key = "No_Ads";
    HouseAdWorld h({[](platform::Scene& s) {
                        GameObject& canvas = s.create("Canvas");
                        canvas.add_component<platform::Canvas>();
                        s.create("Panel", &canvas).add_component<platform::Panel>(platform::Rect{100, 100, 800, 600});
                        s.create("Spot", &canvas).add_component<platform::Image>(platform::Rect{1700, 40, 160, 160});
                    }},
                   settings);
    h.world->load("A");
    h.world->engine().store().set_int("No_Ads", 1);
    EXPECT_TRUE(h.house->turned_off());
    h.ads->show_banner(1);
    h.ads->show_interstitial(12);
    h.ads->show_native("Canvas/Panel", 3);
    h.ads->show_icon("Canvas/Spot", 4);
    EXPECT_TRUE(h.house->on_screen().empty());
    EXPECT_EQ(h.ads->requests(), (std::vector<std::string>{"show-banner 1", "show-interstitial 12",
                                                           "show-native Canvas/Panel 3", "show-icon Canvas/Spot 4"}));
    EXPECT_EQ(h.world->take_plain_lines(),
              (std::vector<std::string>{"House ad held back: banner, placement 1: turned off by a grown-up",
                                        "House ad held back: interstitial, placement 12: turned off by a grown-up",
                                        "House ad held back: native, placement 3: turned off by a grown-up",
                                        "House ad held back: icon, placement 4: turned off by a grown-up"}));

    // Any other value is on: what the screen asks for shows again, one at a time.
    h.world->engine().store().set_int("No_Ads", 0);
    h.ads->hide_native(3);
    h.ads->show_banner(1);
    EXPECT_EQ(h.house->on_screen(), (std::vector<std::string>{"banner"}));
}

// The gap kept in the store: what is left of it when the game ends goes on
// after a restart, so a restart shows no interstitial sooner. A quit or a
// pause stores the count as it is; a kill loses at most the last half
// minute of it, which only makes the wait longer.
TEST(LocalAdServiceTest, AKeptGapGoesOnAfterARestart) {
    struct Case {
        const char* name;
        std::function<void(platform::Engine&)> end;
        int left;  // seconds of the gap stored when the first run ends
    };
    const std::vector<Case> cases = {
        {"quit", [](platform::Engine& e) { e.finish_quit(); }, 135},
        {"pause", [](platform::Engine& e) { e.send_pause(true); }, 135},
        {"kill", [](platform::Engine&) {}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdService::Settings settings;
        settings.interstitial_wait_key = "Interstitial_Wait";
        platform::KeyValueStore::Entries kept;
        {
            HouseAdWorld first({[](platform::Scene& s) { s.create("Canvas"); }}, settings);
            first.world->engine().keep(std::make_unique<platform::AdGapClock>(*first.house));
            first.world->load("A");
            first.ads->show_interstitial(1);
            ASSERT_NE(first.house->interstitial(), nullptr);
            EXPECT_EQ(first.world->store().get_int("Interstitial_Wait"), 180);
            first.world->frames(45 * 60);
            c.end(first.world->engine());
            kept = first.world->store().entries();
        }
        HouseAdWorld again({[](platform::Scene& s) { s.create("Canvas"); }}, settings);
        for (const auto& [key, value] : kept) again.world->store().set_int(key, value);
        EXPECT_EQ(again.world->store().get_int("Interstitial_Wait"), c.left);
        again.world->engine().keep(std::make_unique<platform::AdGapClock>(*again.house));
        again.world->load("A");
        again.ads->show_interstitial(2);
        EXPECT_EQ(again.house->interstitial(), nullptr) << "a restart showed the next one at once";
        again.world->frames(60 * (c.left - 1));
        again.ads->show_interstitial(3);
        EXPECT_EQ(again.house->interstitial(), nullptr);
        again.world->frames(2 * 60);
        again.ads->show_interstitial(4);
        EXPECT_NE(again.house->interstitial(), nullptr) << "the gap never ended";
    }
}

}  // namespace
