/*
 * Checks which callbacks a component gets, in what order and how often, as objects are switched on
 * and off, added, destroyed and taken through a scene change. Probes write their calls to the
 * shared journal, and clearing it before an action leaves only what that action caused. A test
 * that wants no per-frame entries sets quiet before it loads the scene, since the builder reads it
 * at that moment. Running one frame after the load gets the first starts out of the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/GameObject.h"

namespace {

using Journal = std::vector<std::string>;

// A: two probes; B: inactive; C with child D; E inactive with active child F.
class LifecycleTest : public EngineFixture {
protected:
    // This only registers the scenes; no object exists until a test calls load().
    void SetUp() override {
        set_scenes({{"Park", [this](platform::Scene& s) { build(s); }}, {"Other", [](platform::Scene&) {}}});
    }
    void build(platform::Scene& s) {
        auto& a = s.create("A");
        a.add_component<Probe>("a1", journal);
        a.add_component<Probe>("a2", journal);
        auto& b = s.create("B");
        b.add_component<Probe>("b", journal);
        // B is switched off after its probe was added, yet that probe is not awoken by the load:
        // awake waits until the scene is built.
        b.set_active(false);
        auto& c = s.create("C");
        c.add_component<Probe>("c", journal);
        auto& d = s.create("D", &c);
        d.add_component<Probe>("d", journal);
        auto& e = s.create("E");
        e.set_active(false);
        auto& f = s.create("F", &e);
        f.add_component<Probe>("f", journal);
        // This has to come after the last probe is added. It reaches inactive objects too, so B
        // and F stay quiet when a test activates them later. Only the fixed, normal and late
        // updates are silenced; start and the other calls are still written.
        for (auto* p : s.find_components<Probe>()) p->quiet_frames = quiet;
    }
    // Scene::find would skip inactive objects such as B and E, so the full list is used. The name
    // must exist, because front() of an empty list is undefined.
    platform::GameObject& object(const char* name) { return *scene().find_all_named(name).front(); }

    bool quiet = false;
};

TEST_F(LifecycleTest, AwakeAndEnablePerComponentInBuildOrderSkippingInactive) {
    load("Park");
    EXPECT_EQ(journal, (Journal{"a1.awake", "a1.on_enable", "a2.awake", "a2.on_enable", "c.awake", "c.on_enable",
                                "d.awake", "d.on_enable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateThenFramesRepeatWithoutIt) {
    load("Park");
    journal.clear();
    // Game time is about 0.0167 s after the first frame and 0.0333 s after the second, so exactly
    // one 0.02 s step is due, at the start of the second frame. Within a frame, each phase goes
    // through all components before the next phase begins.
    run(2);
    const Journal frame{"a1.update", "a2.update", "c.update", "d.update",
                        "a1.late_update", "a2.late_update", "c.late_update", "d.late_update"};
    Journal expected{"a1.start", "a2.start", "c.start", "d.start"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    // The second frame brings game time past the first 0.02 s step.
    expected.insert(expected.end(), {"a1.fixed_update", "a2.fixed_update", "c.fixed_update", "d.fixed_update"});
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, FirstActivationAwakensThenStartsBeforeTheNextUpdate) {
    quiet = true;
    load("Park");
    run(1);
    journal.clear();
    object("B").set_active(true);
    object("E").set_active(true);  // F becomes active in the hierarchy through its parent
    EXPECT_EQ(journal, (Journal{"b.awake", "b.on_enable", "f.awake", "f.on_enable"}));
    journal.clear();
    run(1);
    EXPECT_EQ(journal, (Journal{"b.start", "f.start"}));
}

TEST_F(LifecycleTest, ActivationChangesDeliverEnableAndDisableButNeverAwakeOrStartAgain) {
    quiet = true;
    load("Park");
    run(1);
    journal.clear();
    object("C").set_active(false);  // takes D with it
    object("C").set_active(false);  // no change, no call
    object("D").set_active(false);  // already off through C; its own flag changes silently
    // D's own flag is off by now, so this enables C alone; D follows when its own flag is set
    // again.
    object("C").set_active(true);
    object("D").set_active(true);
    run(1);
    EXPECT_EQ(journal, (Journal{"c.on_disable", "d.on_disable", "c.on_enable", "d.on_enable"}));
    EXPECT_TRUE(object("D").active_in_hierarchy());
}

// A handler that undoes the change while it is being delivered: the objects
// below end as they began, and are told nothing they would have to undo.
TEST_F(LifecycleTest, ACallbackThatReactivatesItsObjectLeavesTheChildrenEnabled) {
    quiet = true;
    load("Park");
    run(1);
    Probe* c = scene().find_all_named("C").front()->get_component<Probe>();
    bool once = true;
    c->on_disable_do = [&] {
        // The flag is cleared before the nested call, so the handler switches C back on only once.
        if (std::exchange(once, false)) object("C").set_active(true);
    };
    journal.clear();
    object("C").set_active(false);
    // C's handler runs before D is reached. By then C is active again, so D has no change to hear
    // about.
    EXPECT_EQ(journal, (Journal{"c.on_disable", "c.on_enable"}));
    EXPECT_TRUE(object("D").active_in_hierarchy());
    // D was quiet so far; letting it write its frame calls again shows that it still runs, which
    // an empty journal could not.
    scene().find_all_named("D").front()->get_component<Probe>()->quiet_frames = false;
    journal.clear();
    run(1);
    EXPECT_EQ(journal, (Journal{"d.fixed_update", "d.update", "d.late_update"})) << "D is still enabled";
    c->on_disable_do = {};  // `once` ends with this test, before the scene does
}

TEST_F(LifecycleTest, ActivatingDuringUpdateStartsTheComponentInTheNextFrameOnly) {
    quiet = false;
    load("Park");
    // The first probe is a1, so B is switched on before its own place in the update order comes
    // up, and still has to wait for the next frame.
    scene().find_components<Probe>().front()->on_update = [this] { object("B").set_active(true); };
    run(1);
    auto after = [&](const std::string& what) {
        return std::find(journal.begin(), journal.end(), what) != journal.end();
    };
    EXPECT_TRUE(after("b.on_enable"));
    EXPECT_FALSE(after("b.start"));
    EXPECT_FALSE(after("b.update"));
    EXPECT_FALSE(after("b.late_update"));
    journal.clear();
    run(1);
    const auto at = [&](const std::string& what) { return std::find(journal.begin(), journal.end(), what); };
    EXPECT_EQ(at("b.fixed_update"), journal.end()) << "fixed steps come before start";
    EXPECT_LT(at("b.start"), at("b.update"));
    // The comparison above would also pass if b.update were missing, since end() lies after every
    // entry, so its presence is checked separately.
    EXPECT_NE(at("b.update"), journal.end());
}

TEST_F(LifecycleTest, SceneEndDisablesThenDestroysEveryComponentThatWasAwoken) {
    quiet = true;
    load("Park");
    run(1);
    object("B").set_active(true);
    object("B").set_active(false);  // awoken once, disabled now
    journal.clear();
    // The change takes place at the end of the next frame, hence the run. Scene end makes two
    // passes, every on_disable before the first on_destroy, unlike destroying one object during
    // play.
    engine.scenes().load_scene("Other");
    run(1);
    // F never woke: it gets nothing. B is already disabled: only on_destroy.
    EXPECT_EQ(journal, (Journal{"a1.on_disable", "a2.on_disable", "c.on_disable", "d.on_disable", "a1.on_destroy",
                                "a2.on_destroy", "b.on_destroy", "c.on_destroy", "d.on_destroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringPlayAwakensAtOnceAndStartsNextFrame) {
    quiet = true;
    load("Park");
    run(1);
    journal.clear();
    // awake and on_enable have already run inside add_component when quiet_frames is set, which is
    // early enough to silence the first frame.
    object("A").add_component<Probe>("late", journal).quiet_frames = true;
    object("B").add_component<Probe>("hidden", journal);  // inactive object: waits for activation
    EXPECT_EQ(journal, (Journal{"late.awake", "late.on_enable"}));
    run(1);
    EXPECT_EQ(journal, (Journal{"late.awake", "late.on_enable", "late.start"}));
}

TEST_F(LifecycleTest, DestroyingDuringUpdateEndsTheSubtreeAtOnceAndSkipsItsUpdates) {
    load("Park");
    run(1);
    platform::GameObject* c = &object("C");
    scene().find_components<Probe>().front()->on_update = [this, &c] {
        // The pointer is nulled as it is used, because this handler runs again in the later frame,
        // when C is gone.
        if (c != nullptr) scene().destroy(*std::exchange(c, nullptr));
    };
    journal.clear();
    run(1);
    // Fixed steps come before the updates, so C and D still get theirs. Then C is disabled and
    // destroyed before D is disabled, object by object, all inside a1's update.
    EXPECT_EQ(journal, (Journal{"a1.fixed_update", "a2.fixed_update", "c.fixed_update", "d.fixed_update",
                                "a1.update", "c.on_disable", "c.on_destroy", "d.on_disable", "d.on_destroy",
                                "a2.update", "a1.late_update", "a2.late_update"}));
    EXPECT_EQ(scene().find("C"), nullptr);
    EXPECT_EQ(scene().find("D"), nullptr);
    journal.clear();
    engine.scenes().load_scene("Other");
    run(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.on_destroy"), 0) << "told once only";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.on_disable"), 0);
}

TEST_F(LifecycleTest, PauseAndQuitReachTheEnabledComponents) {
    quiet = true;
    load("Park");
    run(1);
    journal.clear();
    engine.send_pause(true);
    engine.send_pause(false);
    engine.quit();
    run(1);
    // B and F are inactive and hear none of this. Each message reaches all enabled probes before
    // the next one is delivered.
    EXPECT_EQ(journal, (Journal{"a1.pause", "a2.pause", "c.pause", "d.pause", "a1.resume", "a2.resume", "c.resume",
                                "d.resume", "a1.quit", "a2.quit", "c.quit", "d.quit"}));
    EXPECT_TRUE(engine.has_quit());
}

}  // namespace
