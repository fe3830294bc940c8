#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"

namespace {

using Journal = std::vector<std::string>;

// Writes "<name>.end_of_frame <dt>" at every frame's end and "<name>.gone" when it goes.
class NotedSystem : public platform::EngineSystem {
public:
    NotedSystem(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    ~NotedSystem() override { journal_.push_back(name_ + ".gone"); }
    void end_of_frame(float unscaled_dt) override {
        journal_.push_back(name_ + ".end_of_frame " + std::to_string(static_cast<int>(unscaled_dt * 1000)));
    }

private:
    std::string name_;
    Journal& journal_;
};
class Sound : public NotedSystem {
    using NotedSystem::NotedSystem;
};
class Store : public NotedSystem {
    using NotedSystem::NotedSystem;
};

// What a floor keeps on the engine ends every frame after the late updates,
// on the real frame time (a stopped game clock still plays sound), in the
// order first kept; one kept again replaces the last of its class at once.
TEST_F(EngineFixture, KeptSystemsEndEveryFrameAfterTheLateUpdatesInTheOrderKept) {
    set_scenes({{"S", [this](platform::Scene& s) {
                     s.create("O").add_component<Probe>("probe", journal).on_update = [] {};
                 }}});
    load("S");
    engine.keep(std::make_unique<Sound>("sound", journal));
    engine.keep(std::make_unique<Store>("store", journal));
    EXPECT_EQ(engine.kept<platform::EngineSystem>(), nullptr) << "kept by their own class only";
    ASSERT_NE(engine.kept<Sound>(), nullptr);
    run(1);
    journal.clear();
    engine.time().set_time_scale(0.0f);
    run(1, 0.05f);
    EXPECT_EQ(journal, (Journal{"probe.update", "probe.late_update", "sound.end_of_frame 50", "store.end_of_frame 50"}));

    journal.clear();
    Sound& again = engine.keep(std::make_unique<Sound>("sound2", journal));
    EXPECT_EQ(journal, (Journal{"sound.gone"}));
    EXPECT_EQ(engine.kept<Sound>(), &again);
    journal.clear();
    run(1, 0.05f);
    EXPECT_EQ(journal, (Journal{"probe.update", "probe.late_update", "sound2.end_of_frame 50", "store.end_of_frame 50"}));
}

// The scene ends before anything kept goes, so a component's last words
// may still use it; then the last kept goes first.
TEST(EngineSystems, GoAfterTheSceneLastKeptFirst) {
    Journal journal;
    {
        TestWorld world;
        world.set_scenes({{"S", [&journal](platform::Scene& s) {
                               s.create("O").add_component<Probe>("probe", journal);
                           }}});
        world.load("S");
        world.engine().keep(std::make_unique<Sound>("sound", journal));
        world.engine().keep(std::make_unique<Store>("store", journal));
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"probe.on_disable", "probe.on_destroy", "store.gone", "sound.gone"}));
}

}  // namespace
