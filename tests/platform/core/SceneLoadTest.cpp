/*
 * Drives scene changes through the engine's scene manager and checks when a switch takes place,
 * which request wins and what outlives it. The fixture registers three scenes whose builders each
 * count a build and create one Probe, then loads Menu. A test asks for a scene, runs a frame so
 * that the request is carried out, and then compares the scene name, the build counts, the journal
 * or the error lines. Since the fixture has already loaded Menu, its count starts at 1 while Play
 * and Shop start at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/GameObject.h"

namespace {

using Journal = std::vector<std::string>;

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        auto named = [this](const std::string& name) {
            // The name is captured by value because the builder is kept in the build list and runs
            // long after named() has returned.
            return [this, name](platform::Scene& s) {
                ++builds[name];
                auto& p = s.create(name + "_Root").add_component<Probe>(name, journal);
                // With the per-frame hooks left out, the journal holds just the life cycle calls,
                // however many frames a test runs.
                p.quiet_frames = true;
            };
        };
        // Position in this list is the build index. Menu's two names share index 0, so Play is 1
        // and Shop is 2.
        std::vector<platform::SceneDefinition> list{
            {{"Menu", "Menu_Alias"}, named("Menu")}, {{"Play"}, named("Play")}, {{"Shop"}, named("Shop")}};
        engine.scenes().set_build_list(std::move(list));
        load("Menu");
        // Drops the awake and on_enable of this first load. Menu's start is still to come and
        // shows up in the first frame a test runs.
        journal.clear();
    }
    // Looks in the current scene at each call and expects a Probe there. The reference belongs to
    // that scene, so call this again after a load.
    Probe& probe() { return *scene().find_component<Probe>(); }

    std::map<std::string, int> builds;
};

TEST_F(SceneLoadTest, ARequestInAHandlerLetsTheHandlerAndTheFrameFinish) {
    Journal seen_scene;
    probe().on_update = [&] {
        engine.scenes().load_scene("Play");
        seen_scene.push_back("after request: " + scene().name());
    };
    probe().on_late_update = [&] { seen_scene.push_back("late: " + scene().name()); };
    run(1);
    EXPECT_EQ(seen_scene, (Journal{"after request: Menu", "late: Menu"}));
    EXPECT_EQ(scene().name(), "Play");
    // Menu.start belongs to the frame that made the request. Play has no start yet, because it was
    // opened at the end of that frame and gets its start in a later one.
    EXPECT_EQ(journal, (Journal{"Menu.start", "Menu.on_disable", "Menu.on_destroy", "Play.awake", "Play.on_enable"}));
}

// Buttons load by name, so two names in one frame matter most.
struct TwoRequests {
    const char* name;
    std::function<void(platform::SceneManager&)> ask;
};

class LastRequest : public SceneLoadTest, public ::testing::WithParamInterface<TwoRequests> {};

// The cases ask for Play first and Shop last, by name or by number. Play's count of 0 shows that
// the replaced request is dropped before anything is built, not opened and then left.
TEST_P(LastRequest, OfAFrameWins) {
    GetParam().ask(engine.scenes());
    run(1);
    EXPECT_EQ(scene().name(), "Shop");
    EXPECT_EQ(builds["Play"], 0);
    EXPECT_EQ(builds["Shop"], 1);
    EXPECT_EQ(engine.scenes().current_build_index(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LastRequest,
    ::testing::Values(TwoRequests{"NameThenNumber",
                                  [](platform::SceneManager& scenes) {
                                      scenes.load_scene("Play");
                                      scenes.load_scene(2);
                                  }},
                      TwoRequests{"NameThenName",
                                  [](platform::SceneManager& scenes) {
                                      scenes.load_scene("Play");
                                      scenes.load_scene("Shop");
                                  }},
                      TwoRequests{"NumberThenName",
                                  [](platform::SceneManager& scenes) {
                                      scenes.load_scene(1);
                                      scenes.load_scene("Shop");
                                  }}),
    [](const ::testing::TestParamInfo<TwoRequests>& info) { return std::string(info.param.name); });

TEST_F(SceneLoadTest, UnknownNameOrIndexLogsAnErrorAndChangesNothing) {
    engine.scenes().load_scene("Play");
    engine.scenes().load_scene("Nowhere");
    // The list has three entries, so 3 is the first index past its end and -1 lies before its
    // start.
    engine.scenes().load_scene(3);
    engine.scenes().load_scene(-1);
    // Checked before a frame runs: a bad request is reported when it is made, not when the load
    // would happen.
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_NE(errors()[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(errors()[1].find('3'), std::string::npos);
    EXPECT_EQ(scene().name(), "Menu");
    run(1);
    EXPECT_EQ(scene().name(), "Play") << "the valid request before the bad ones still stands";
    engine.scenes().load_scene("play");  // names are exact
    run(1);
    EXPECT_EQ(scene().name(), "Play");
    EXPECT_EQ(errors().size(), 4u);
}

// Menu's builds add up as 1 from the fixture, 2 after the reload, 3 through the alias and 4 after
// the second reload. That last reload keeps the alias as the current name, although both names
// share one index.
TEST_F(SceneLoadTest, EachLoadBuildsAFreshSceneUnderTheNameThatLoadedIt) {
    probe().game_object().set_tag("Changed");
    engine.scenes().reload_scene();
    run(1);
    EXPECT_EQ(builds["Menu"], 2);
    EXPECT_EQ(probe().game_object().tag(), "Untagged");
    engine.scenes().load_scene("Menu_Alias");
    run(1);
    EXPECT_EQ(engine.scenes().current_name(), "Menu_Alias");
    EXPECT_EQ(engine.scenes().current_build_index(), 0);
    engine.scenes().reload_scene();
    run(1);
    EXPECT_EQ(engine.scenes().current_name(), "Menu_Alias");
    EXPECT_EQ(builds["Menu"], 4);
}

TEST_F(SceneLoadTest, EndingASceneDropsItsTweensAndSequences) {
    int completed = 0;
    platform::TweenRequest request;
    request.target = &probe().game_object();
    request.property = platform::TweenProperty::LocalX;
    request.to = {5, 0, 0};
    // Shorter than the frames run below, so a tween that outlived its scene would have time to
    // complete and raise the count.
    request.duration = 0.05;
    request.on_complete = [&] { ++completed; };
    scene().tweens().start(request);
    engine.scenes().load_scene("Play");
    run(1);
    engine.scenes().load_scene("Menu");
    run(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(scene().tweens().count(), 0u);
    // This probe belongs to the rebuilt Menu, so an x of 0 shows that the old tween did not move
    // the new object either.
    EXPECT_FLOAT_EQ(probe().transform().local_position().x, 0.0f);
}

TEST_F(SceneLoadTest, QuitWinsOverALoadAskedInTheSameFrame) {
    engine.scenes().load_scene("Play");
    engine.quit();
    run(1);
    EXPECT_TRUE(engine.has_quit());
    EXPECT_EQ(scene().name(), "Menu");
}

// A scene that may not open now sends every way to it elsewhere: a load
// by name or by index, a reload, and a load at once; the guard's answer
// names a scene of the list, and a load it lets through is left alone.
TEST_F(SceneLoadTest, TheLoadGuardOpensAnotherSceneInstead) {
    bool closed = true;
    std::vector<std::string> asked;
    engine.scenes().set_load_guard([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        // An empty answer lets the load through. Menu has to be let through even while closed is
        // true, or the load("Menu") that begins each round would itself end in Shop.
        if (!closed || name == "Menu") return std::nullopt;
        return std::string("Shop");
    });
    const std::vector<std::function<void()>> ways = {
        [&] { engine.scenes().load_scene("Play"); },
        [&] { engine.scenes().load_scene(1); },
        [&] { engine.scenes().load_now("Play"); },
    };
    for (const auto& way : ways) {
        load("Menu");
        way();
        run(1);
        EXPECT_EQ(scene().name(), "Shop");
        EXPECT_EQ(builds["Play"], 0);
    }
    // Shop is current here, and the guard answers Shop for it too: naming the very scene that was
    // asked for is a valid answer.
    engine.scenes().reload_scene();
    run(1);
    EXPECT_EQ(scene().name(), "Shop");
    const auto lines = world.plain_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Scene 'Play' waits: opening 'Shop' instead"), lines.end());

    // The guard holds this variable by reference, so the change takes effect without setting a new
    // guard.
    closed = false;
    engine.scenes().load_scene("Play");
    run(1);
    EXPECT_EQ(scene().name(), "Play");
    EXPECT_EQ(asked.back(), "Play");
}

// A bad answer from the guard costs an error line but does not block the player: the load falls
// back to the scene first asked for.
TEST_F(SceneLoadTest, AGuardThatNamesNoSceneOfTheListOpensTheOneAsked) {
    engine.scenes().set_load_guard([](const std::string&) -> std::optional<std::string> { return "Nowhere"; });
    engine.scenes().load_scene("Play");
    run(1);
    EXPECT_EQ(scene().name(), "Play");
    EXPECT_EQ(errors(), (std::vector<std::string>{"Scene 'Nowhere' (instead of 'Play') is not in the build list"}));
}

}  // namespace
