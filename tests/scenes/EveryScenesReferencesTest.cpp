#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneNames.h"
#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "services/BackToMainMenuAd.h"
#include "services/ZelvoAds.h"

namespace {

class EveryScene : public ::testing::TestWithParam<std::string> {
protected:
    EveryScene() {
        ZelvoAds::reset_for_tests();
        BackToMainMenuAd::reset_for_tests();
        install_physics(world_.engine());
        world_.set_build_list(funpark_build_list());
    }
    ~EveryScene() override {
        world_.engine().scenes().unload();
        ZelvoAds::reset_for_tests();
    }

    TestWorld world_;
};

// A scene is built to give every component the objects it refers to: a
// reference left unset is a builder that forgot one (or an object renamed
// under it), named here as Object/Path/Type.Field.
TEST_P(EveryScene, LeavesNoReferenceUnset) {
    world_.load(GetParam());
    world_.frames(3);
    EXPECT_EQ(world_.scene().unset_references(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(OfTheBuildList, EveryScene, ::testing::ValuesIn(every_scene_name()),
                         [](const auto& info) { return info.param; });

}  // namespace
