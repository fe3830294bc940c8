/*
 * Checks the ad service that draws house ads as ordinary scene objects. Tests call the service
 * directly and then look at the result twice: through its accessors, which return null when
 * nothing is shown, and through the scene's object tree. Most of them use a helper world whose
 * first scene has a panel and an icon spot to hold ads, and whose second has neither. They cover
 * where the link addresses come from, how each kind of ad is shown, hidden and reused, what a
 * failing service leaves behind, and what happens to ads when their scene ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServiceError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::LocalAdService;

TEST(LocalAdServiceTest, AddressesComeFromTheOptionThenTheEnvironmentThenTheDefault) {
    struct Case {
        const char* name;
        std::string option;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"default", "", {}, LocalAdService::kDefaultRateUsAddress},
        {"environment", "", {{"FUNPARK_RATE_US_URL", "https://env.example/rate"}}, "https://env.example/rate"},
        {"empty variable", "", {{"FUNPARK_RATE_US_URL", ""}}, LocalAdService::kDefaultRateUsAddress},
        {"option wins", "https://cli.example/rate", {{"FUNPARK_RATE_US_URL", "https://env.example/rate"}},
         "https://cli.example/rate"},
        {"other variable only", "", {{"FUNPARK_MORE_APPS_URL", "https://env.example/more"}},
         LocalAdService::kDefaultRateUsAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment is passed in as a function, so the test never touches the real one. Null
        // stands for an unset variable; otherwise the pointer refers to text held by the case,
        // which outlives the call.
        const auto environment = [&c](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        const auto settings = LocalAdService::settings_from(c.option, "", false, environment);
        EXPECT_EQ(settings.rate_us_address, c.expected);
        // The address is checked twice, in the settings and again through the service built from
        // them, so a service that ignored its settings would be noticed.
        LocalAdService ads(settings);
        EXPECT_EQ(ads.rate_us_address(), c.expected);
    }
    // The reverse of the last case: setting only the other variable changes that address and
    // leaves this one at its default. The fail flag is carried over as given.
    const auto more = LocalAdService::settings_from("", "", true, [](const char* name) -> const char* {
        return std::string(name) == "FUNPARK_MORE_APPS_URL" ? "https://env.example/more" : nullptr;
    });
    EXPECT_EQ(more.more_apps_address, "https://env.example/more");
    EXPECT_EQ(more.rate_us_address, LocalAdService::kDefaultRateUsAddress);
    EXPECT_TRUE(more.fail);
    // The built-in addresses must pass the opener's own check, or the links would lead nowhere
    // without any configuration.
    EXPECT_TRUE(platform::AddressOpener::is_openable(LocalAdService::kDefaultRateUsAddress));
    EXPECT_TRUE(platform::AddressOpener::is_openable(LocalAdService::kDefaultMoreAppsAddress));
}

// A scene with a panel widget and an icon spot widget for the house ads to go in.
struct HouseAds {
    // Points into the service that the world's engine owns, so it is valid only as long as world
    // is.
    LocalAdService* ads = nullptr;
    std::unique_ptr<AdWorld> world;

    explicit HouseAds(bool fail = false) {
        LocalAdService::Settings settings;
        settings.fail = fail;
        auto service = std::make_unique<LocalAdService>(settings);
        // Taken before the service is moved into the world below.
        ads = service.get();
        world = std::make_unique<AdWorld>(std::vector<AdWorld::Builder>{[](platform::Scene& s) {
                                              GameObject& canvas = s.create("Canvas");
                                              canvas.add_component<platform::Canvas>();
                                              s.create("Pause_Panel", &canvas)
                                                  .add_component<platform::Panel>(platform::Rect{100, 100, 800, 600});
                                              s.create("Icon_Spot", &canvas)
                                                  .add_component<platform::Image>(platform::Rect{1700, 40, 160, 160});
                                          },
                                                                            [](platform::Scene& s) { s.create("Other"); }},
                                          std::move(service));
        world->load("A");
    }
    // Needs an object of that name in the current scene, since front() on an empty list is
    // undefined.
    GameObject& find(const std::string& name) { return *world->scene().find_all_named(name).front(); }
};

TEST(LocalAdServiceTest, ABannerIsAStripOnItsOwnCanvasUntilHidden) {
    HouseAds h;
    h.ads->show_banner(3);
    GameObject* banner = h.ads->banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->name(), LocalAdService::kBannerName);
    EXPECT_NE(banner->get_component<platform::Canvas>(), nullptr);
    EXPECT_NE(banner->get_component_in_children<platform::Panel>(), nullptr);
    EXPECT_TRUE(banner->active_in_hierarchy());

    // A new placement replaces the banner: one strip on screen.
    h.ads->show_banner(4);
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kBannerName).size(), 1u);
    bool names_placement = false;
    // Goes from the banner's canvas to its first child, the strip, and looks for the placement
    // text among the strip's children. The loop depends on that nesting.
    for (GameObject* child : h.ads->banner()->children().front()->children()) {
        if (auto* text = child->get_component<platform::Text>()) names_placement |= text->text == "placement 4";
    }
    EXPECT_TRUE(names_placement);

    // Kept so that later checks can tell a reused strip from a new one. After the hide, banner()
    // is null although the object still exists, only switched off.
    GameObject* strip = h.ads->banner();
    h.ads->hide_banner();
    EXPECT_EQ(h.ads->banner(), nullptr);
    EXPECT_FALSE(strip->active_in_hierarchy());
    h.ads->hide_banner();  // nothing on screen: still fine
    // The next banner switches the same strip back on.
    h.ads->show_banner(5);
    EXPECT_EQ(h.ads->banner(), strip);
    EXPECT_TRUE(strip->active_in_hierarchy());
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kBannerName).size(), 1u);
}

TEST(LocalAdServiceTest, AnInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
    HouseAds h;
    h.ads->show_interstitial(2);
    GameObject* shown = h.ads->interstitial();
    ASSERT_NE(shown, nullptr);
    auto* canvas = shown->get_component<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A positive order draws the ad above canvases of order 0.
    EXPECT_GT(canvas->sort_order, 0);
    const auto* backdrop = shown->get_component_in_children<platform::Panel>();
    ASSERT_NE(backdrop, nullptr);
    // The backdrop spans the whole canvas, leaving no part of the scene uncovered.
    EXPECT_EQ(backdrop->canvas_rect(), (platform::Rect{0, 0, platform::kCanvasWidth, platform::kCanvasHeight}));

    GameObject* close = h.world->scene().find(LocalAdService::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    // The button is looked up by name in the whole scene, so this makes sure it belongs to the ad.
    EXPECT_TRUE(close->is_descendant_of(*shown));
    EXPECT_TRUE(close->get_component<platform::Button>()->click());
    EXPECT_EQ(h.ads->interstitial(), nullptr);
    // Closing destroys the interstitial, whereas a hidden banner is switched off and kept.
    EXPECT_TRUE(shown->destroyed());
    // The service wrote the request down all the same.
    EXPECT_EQ(h.ads->requests().back(), "show-interstitial 2");
}

TEST(LocalAdServiceTest, NativeAndIconAdsSitInsideTheirObjects) {
    HouseAds h;
    h.ads->show_native("Canvas/Pause_Panel", 2);
    h.ads->show_icon("Canvas/Icon_Spot", 1);
    GameObject* native = h.ads->native_ad(2);
    GameObject* icon = h.ads->icon_ad("Canvas/Icon_Spot", 1);
    ASSERT_NE(native, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(native->parent(), &h.find("Pause_Panel"));
    EXPECT_EQ(icon->parent(), &h.find("Icon_Spot"));
    // Inside the panel's rectangle, and covering the icon spot.
    const platform::Rect n = native->get_component<platform::Panel>()->canvas_rect();
    // The panel starts at x 100 and is 800 wide, so its right edge is at 900 and the ad has to fit
    // between the two.
    EXPECT_GE(n.x, 100);
    EXPECT_LE(n.x + n.w, 900);
    // The icon takes over the whole rectangle of its spot.
    EXPECT_EQ(icon->get_component<platform::Image>()->canvas_rect(), (platform::Rect{1700, 40, 160, 160}));

    // Hiding the panel hides its ad with it; the service keeps it shown.
    h.find("Pause_Panel").set_active(false);
    EXPECT_FALSE(native->active_in_hierarchy());

    h.ads->hide_native(2);
    h.ads->hide_icon("Canvas/Icon_Spot", 1);
    // The panel is already off at this point, so active_in_hierarchy() would be false with or
    // without the hide. active_self() shows that the ads were switched off themselves.
    EXPECT_FALSE(native->active_self());
    EXPECT_FALSE(icon->active_self());
    EXPECT_EQ(h.ads->native_ad(2), nullptr);
    EXPECT_EQ(h.ads->icon_ad("Canvas/Icon_Spot", 1), nullptr);

    // Shown again: the same objects, switched back on.
    h.find("Pause_Panel").set_active(true);
    h.ads->show_icon("Canvas/Icon_Spot", 1);
    h.ads->show_native("Canvas/Pause_Panel", 2);
    EXPECT_EQ(h.ads->icon_ad("Canvas/Icon_Spot", 1), icon);
    EXPECT_EQ(h.ads->native_ad(2), native);
    EXPECT_TRUE(native->active_in_hierarchy());
    // Showing the icon twice in the same spot must not pile up objects.
    EXPECT_EQ(h.world->scene().find_all_named(LocalAdService::kIconName).size(), 1u);

    // A native ad of the same placement in another panel moves there.
    h.ads->show_native("Canvas/Icon_Spot", 2);
    ASSERT_NE(h.ads->native_ad(2), nullptr);
    EXPECT_EQ(h.ads->native_ad(2)->parent(), &h.find("Icon_Spot"));
    EXPECT_TRUE(native->destroyed());
}

TEST(LocalAdServiceTest, AnAdForAnObjectThatIsNotThereIsWrittenDownAndDrawsNothing) {
    HouseAds h;
    h.ads->show_native("Canvas/Missing", 2);
    h.ads->show_icon("Nowhere", 1);
    EXPECT_EQ(h.ads->native_ad(2), nullptr);
    EXPECT_EQ(h.ads->icon_ad("Nowhere", 1), nullptr);
    // A request is recorded whether or not its target is found, and a missing target raises no
    // error.
    EXPECT_EQ(h.ads->requests(), (std::vector<std::string>{"show-native Canvas/Missing 2", "show-icon Nowhere 1"}));
}

TEST(LocalAdServiceTest, FailingRequestsAreWrittenDownAndShowNothing) {
    HouseAds h(true);
    // The last call only asks for an address. It fails like the rest but is not a recorded
    // request, which is why six calls leave five entries further down.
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
            // Reached only when the call did not throw.
            ADD_FAILURE() << "no error";
        } catch (const platform::ServiceError& error) {
            EXPECT_STREQ(error.what(), "ads failure injected");
        }
    }
    EXPECT_EQ(h.ads->requests().size(), 5u);
    EXPECT_EQ(h.ads->banner(), nullptr);
    EXPECT_EQ(h.ads->interstitial(), nullptr);
    EXPECT_EQ(h.ads->native_ad(2), nullptr);
    EXPECT_EQ(h.ads->icon_ad("Canvas/Icon_Spot", 1), nullptr);
}

TEST(LocalAdServiceTest, HouseAdsGoWithTheirSceneAndAHeldBannerComesBackInTheNext) {
    HouseAds h;
    h.ads->show_banner(3);
    h.ads->show_interstitial(3);
    GameObject* first = h.ads->banner();
    ASSERT_NE(first, nullptr);
    // Both ads were objects of the first scene and end with it, so the accessors must return null
    // and not pointers to dead objects.
    h.world->load("B");
    EXPECT_EQ(h.ads->interstitial(), nullptr);
    EXPECT_EQ(h.ads->banner(), nullptr);
    // The service still holds the banner on screen: the next request puts it in this scene.
    h.ads->show_native("Other", 1);
    ASSERT_NE(h.ads->banner(), nullptr);
    // The banner has to be built in the current scene, not tied to the one that ended.
    EXPECT_EQ(&h.ads->banner()->scene(), &h.world->scene());
    ASSERT_NE(h.ads->native_ad(1), nullptr);
    h.ads->hide_banner();
    EXPECT_EQ(h.ads->banner(), nullptr);
}

TEST(LocalAdServiceTest, AHideWhileASceneEndsAddsNothingToIt) {
    // Asks for a hide from its scene's teardown, before anything else in that scene asked.
    struct HidesAtTheEnd : platform::Component {
        std::size_t* added;
        explicit HidesAtTheEnd(std::size_t* added) : added(added) {}
        void on_destroy() override {
            // The object count before and after the hide shows whether the service created
            // anything in a scene that is being torn down.
            const std::size_t before = scene().objects().size();
            platform::Engine::current().ads().hide_icon("Canvas/Icon_Spot", 1);
            *added = scene().objects().size() - before;
        }
    };
    // Starts at a value the check cannot accept, so the test also fails if on_destroy() never
    // runs.
    std::size_t added = 99;
    auto service = std::make_unique<LocalAdService>();
    LocalAdService* ads = service.get();
    AdWorld world({[](platform::Scene& s) { s.create("Canvas"); },
                   [&added](platform::Scene& s) { s.create("Leaving").add_component<HidesAtTheEnd>(&added); }},
                  std::move(service));
    world.load("A");
    // Leaves a banner held by the service. In the second scene nothing is requested until its
    // teardown, so the hide is the first chance to draw the banner there, and it must not be
    // taken.
    ads->show_banner(1);
    ASSERT_NE(ads->banner(), nullptr);
    world.load("B");
    world.load("A");
    EXPECT_EQ(ads->requests().back(), "hide-icon Canvas/Icon_Spot 1");
    EXPECT_EQ(added, 0u);
    // No request has been made since this scene loaded, so no strip is drawn yet, although the
    // service still counts the banner as shown.
    EXPECT_TRUE(world.scene().find_all_named(LocalAdService::kBannerName).empty());
    EXPECT_TRUE(ads->banner_shown());
}

}  // namespace
