/*
 * Loads every scene by name with the house ads behind a recording service, then checks the scene's
 * ad objects against the list kept for it and the order of the first ad requests. The fixture
 * clears the static ad state before and after each test, because it would otherwise carry over
 * from one scene to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneNames.h"
#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/house_ads/LocalAdService.h"
#include "platform/services/RecordingAdService.h"
#include "scenes/AdPlacements.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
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
#include "state/StaticVariables.h"

namespace {

// One of these components is enough. A new kind of placement has to be added here, or its objects
// will fail the test; ZelvoAds is left out because the test counts it separately.
bool carries_a_placement(const platform::GameObject& object) {
    return object.get_component<ShowSmartBanner>() || object.get_component<SelectionSceneAds>() ||
           object.get_component<BackToMainMenuAd>() || object.get_component<LoadingAd>() ||
           object.get_component<PanelAds>() || object.get_component<PrivacyPolicyAd>() ||
           object.get_component<ZelvoNativeAd>() || object.get_component<ZelvoIconAd>() ||
           object.get_component<RateUS>() || object.get_component<MoreGames>();
}

class AdScenesTest : public ::testing::TestWithParam<std::string> {
protected:
    AdScenesTest() {
        ZelvoAds::reset_for_tests();
        BackToMainMenuAd::reset_for_tests();
        // The house ads behind a recording service, as the app's observer stands in front of them.
        auto ads = std::make_unique<platform::RecordingAdService>(std::make_unique<platform::LocalAdService>());
        // The plain pointer is taken before the move, which leaves the local one empty. The engine
        // owns the service from then on, and the pointer only reads its record.
        ads_ = ads.get();
        world_.engine().set_ads(std::move(ads));
        install_physics(world_.engine());
        world_.set_build_list(funpark_build_list());
    }
    ~AdScenesTest() override {
        // The scene goes first, so that whatever its objects do to the static state on their way
        // out is cleared by the reset after it.
        world_.engine().scenes().unload();
        ZelvoAds::reset_for_tests();
        StaticVariables::MaxLevels = kept_level_;
    }

    std::vector<std::string> errors() const { return world_.errors(); }

    TestWorld world_;
    platform::RecordingAdService* ads_ = nullptr;
    // Initialised before the constructor's body and the test run, so it holds the level from
    // before the test changed it, for the destructor to put back.
    std::int32_t kept_level_ = StaticVariables::MaxLevels;
};

TEST_P(AdScenesTest, EveryPlacementFindsItsObjectAndTheSceneHasOneFacade) {
    const std::string& name = GetParam();
    StaticVariables::MaxLevels = 1;  // the level road as a level is played: its win panel too
    world_.load(name);
    world_.frames(3);
    platform::Scene& scene = world_.scene();

    const std::vector<std::string> objects = scene_ad_objects(name);
    const auto facades = scene.find_components<ZelvoAds>();
    // A scene with no ad spots must have no facade at all, and one with several spots still has
    // just one.
    EXPECT_EQ(facades.size(), objects.empty() ? 0u : 1u);
    for (const std::string& object : objects) {
        SCOPED_TRACE(object);
        const auto found = scene.find_all_named(object);
        // An ASSERT, because front() below needs an element; two objects of the same name fail
        // here too.
        ASSERT_EQ(found.size(), 1u) << "an ad spot must name one object";
        EXPECT_TRUE(carries_a_placement(*found.front()));
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();

    if (!objects.empty()) {
        // Guards the two indexed reads that follow.
        ASSERT_GE(ads_->requests().size(), 2u);
        EXPECT_EQ(ads_->requests()[0], "initialise 0");
        // Whatever the screen asks for as it loads comes after the start-up hide.
        EXPECT_EQ(ads_->requests()[1], "hide-banner");
        EXPECT_NE(ZelvoAds::Instance(), nullptr);
    } else {
        // Without ad spots not even the initialise request may be made.
        EXPECT_TRUE(ads_->requests().empty());
    }
}

// Scene names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryScene, AdScenesTest, ::testing::ValuesIn(every_scene_name()),
                         [](const auto& info) { return info.param; });

}  // namespace
