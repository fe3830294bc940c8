#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderData.h"

namespace {

// The drawing data is the scene's: each load starts from the defaults, a
// sky or a material of one visit is not in the next, and a scene that never
// asks for any has none.
class SceneRenderDataTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"Sky",
                     [](platform::Scene& s) {
                         platform::Material& sky = s.create_material("Night");
                         sky.properties().sky_zenith = {0, 0, 0.1f, 1};
                         s.render_settings().skybox = &sky;
                         s.render_settings().fog = false;
                         s.create_material("Grass");
                     }},
                    {"Plain", [](platform::Scene& s) { s.create("Nothing drawn"); }}});
    }
};

TEST_F(SceneRenderDataTest, MaterialsAndTheLookGoWithTheirScene) {
    load("Sky");
    ASSERT_EQ(scene().materials().size(), 2u);
    EXPECT_EQ(scene().materials()[0]->name(), "Night");
    EXPECT_EQ(scene().render_settings().skybox, scene().materials()[0].get());
    EXPECT_FALSE(scene().render_settings().fog);

    load("Plain");
    EXPECT_TRUE(scene().materials().empty());
    EXPECT_EQ(scene().find_system<platform::SceneRenderData>(), nullptr) << "made without being asked for";
    EXPECT_EQ(scene().render_settings().skybox, nullptr);
    EXPECT_TRUE(scene().render_settings().fog);

    load("Sky");
    EXPECT_EQ(scene().materials().size(), 2u);
}

// A component may hold a scene material until its very end: the materials
// go after the objects.
TEST_F(SceneRenderDataTest, AMaterialOutlivesTheComponentsThatDrawWithIt) {
    struct Remembers : platform::Component {
        platform::Material* material = nullptr;
        std::string* seen = nullptr;
        void on_destroy() override { *seen = material->name(); }
    };
    std::string seen;
    set_scenes({{"Held", [&seen](platform::Scene& s) {
                     auto& r = s.create("Holder").add_component<Remembers>();
                     r.material = &s.create_material("Kept");
                     r.seen = &seen;
                 }},
                {"Other", [](platform::Scene&) {}}});
    load("Held");
    load("Other");
    EXPECT_EQ(seen, "Kept");
}

}  // namespace
