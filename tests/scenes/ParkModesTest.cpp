// The real park in each play mode: the sky and every recoloured material
// must be the mode's own, and an unknown mode must leave the built look.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "gameplay/MainScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

// The park's own materials, whose look the mode sets copy over.
constexpr std::array<const char*, 10> kParkMaterials{"Grass", "Path", "Leaves", "Trunk", "Hedge",
                                                     "Roof",  "Wall", "Water",  "Metal", "Road"};

struct ModeCase {
    int mode;              // 0: "MyMode" never written
    bool written;          // written even when 0
    const char* set;       // suffix of the set copied, or null: the built look stays
    const char* sky;       // the sky afterwards
    bool snowing;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << "MyMode " << (c.written ? std::to_string(c.mode) : std::string("absent"));
}

const platform::Material* material_named(platform::Scene& scene, const std::string& name) {
    for (const auto& m : scene.materials()) {
        if (m->name() == name) return m.get();
    }
    return nullptr;
}

// What a player sees of a material; the scrolling texture offset is left out.
bool same_look(const platform::Material& a, const platform::Material& b) {
    return a.properties().color == b.properties().color && a.properties().texture == b.properties().texture &&
           a.properties().emission == b.properties().emission;
}

class ParkModeTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        Singleton_Cls::reset_for_tests();
        StaticVariables::reset_for_tests();
        MainScript::reset_for_tests();
        world_ = std::make_unique<TestWorld>();
        const ModeCase c = GetParam();
        if (c.written) world_->store().set_int("MyMode", c.mode);
        world_->store().set_int("Selected_Gun", 3);
        install_physics(world_->engine());
        world_->set_build_list(funpark_build_list());
        world_->load("Game_Play_IM");
        world_->frames(1);
    }
    void TearDown() override { world_.reset(); }
    platform::Scene& scene() { return world_->scene(); }

    std::unique_ptr<TestWorld> world_;
};

TEST_P(ParkModeTest, SkyMaterialsAndSnowfallFollowTheMode) {
    const ModeCase c = GetParam();
    ASSERT_NE(scene().render_settings().skybox, nullptr);
    EXPECT_EQ(scene().render_settings().skybox->name(), c.sky);
    EXPECT_EQ(scene().find("snowfall") != nullptr, c.snowing);
    for (const char* name : kParkMaterials) {
        SCOPED_TRACE(name);
        const platform::Material* own = material_named(scene(), name);
        // Without a set the park keeps its built (sunny) look.
        const platform::Material* wanted = material_named(scene(), std::string(name) + "_" + (c.set ? c.set : "Sunny"));
        ASSERT_NE(own, nullptr);
        ASSERT_NE(wanted, nullptr);
        EXPECT_TRUE(same_look(*own, *wanted));
    }
    // The ground is drawn with the park's own grass, so the player sees the change.
    const platform::GameObject* ground = scene().find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->get_component<platform::MeshRenderer>()->material(), material_named(scene(), "Grass"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ParkModeTest,
                         ::testing::Values(ModeCase{0, false, nullptr, "Sunny_Sky", false},
                                           ModeCase{0, true, nullptr, "Sunny_Sky", false},
                                           ModeCase{1, true, "Sunny", "Sunny_Sky", false},
                                           ModeCase{2, true, "Snow", "Snow_Sky", true},
                                           ModeCase{3, true, "Night", "Night_Sky", false},
                                           ModeCase{4, true, nullptr, "Sunny_Sky", false}));

}  // namespace
