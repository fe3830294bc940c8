#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProbeScene.h"
#include "TempDir.h"
#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "gameplay/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

struct Outcome {
    int exit = -1;
    std::string failure;
};

// Runs a scenario against the probe scenes in a fresh app, as the game's
// main() would: prelude, first scene, then the lines; the failure message
// is what the runner printed.
Outcome run(const std::string& text, int fps = 60, std::optional<long long> frame_limit = std::nullopt) {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    MainScript::reset_for_tests();
    TempDir dir;
    CommandLine options;
    options.headless = true;
    options.fps = fps;
    options.frames = frame_limit;
    options.data_dir = dir.path().string();
    ScenarioParseResult parsed = parse_scenario_text("probe.scn", text);
    EXPECT_EQ(parsed.error, "");
    GameApp app(options);
    app.engine().log().clear_sinks();  // only the runner's own message on stderr
    app.engine().log().add_sink(std::shared_ptr<platform::LogSink>(&app.log_memory(), [](platform::LogSink*) {}));
    app.engine().scenes().set_build_list(probe_build_list());
    EXPECT_EQ(apply_scenario_prelude(parsed.scenario, app), "");
    app.engine().scenes().load_now("Probe");
    ::testing::internal::CaptureStderr();
    const int exit = run_scenario(parsed.scenario, app);
    std::string printed = ::testing::internal::GetCapturedStderr();
    if (!printed.empty() && printed.back() == '\n') printed.pop_back();
    app.shut_down();
    return {exit, printed};
}

struct Case {
    const char* name;
    const char* script;
    // Empty: the scenario must hold. Otherwise it must fail, and its
    // message must contain this.
    const char* failure = "";
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScenarioCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioCases, HoldsOrFailsAsExpected) {
    const Case& c = GetParam();
    const Outcome outcome = run(c.script);
    if (std::string(c.failure).empty()) {
        EXPECT_EQ(outcome.exit, 0) << outcome.failure;
    } else {
        EXPECT_EQ(outcome.exit, 1);
        EXPECT_NE(outcome.failure.find(c.failure), std::string::npos) << outcome.failure;
    }
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// Scenes by any of their names, and objects by name or path.
INSTANTIATE_TEST_SUITE_P(ScenesAndPaths, ScenarioCases, ::testing::Values(
    Case{"SceneByEitherName", "expect-scene Probe\nexpect-scene Probe_Alias\nexpect-not-scene Other"},
    Case{"WrongScene", "expect-scene Other", "found:    'Probe' (build index 0)"},
    Case{"NotSceneWhenItIs", "expect-not-scene Probe_Alias", "any scene but"},
    Case{"UnknownSceneName", "expect-scene Nowhere", "no scene of that name in the build list"},
    Case{"LoadTakesEffectAfterTheNextFrame", "load Other\nexpect-scene Probe\nrun 1\nexpect-scene Other"},
    Case{"LoadOfUnknownNameLogsAndStays",
         "load Nowhere\nrun 1\nexpect-error \"Scene 'Nowhere' is not in the build list\"\nexpect-scene Probe"},
    Case{"UniqueNameInactiveIncluded", "expect-inactive Inner_Button\nexpect-active Label"},
    Case{"PathTellsTwinsApart", "expect-active Panel_A/Button_Ok\nexpect-active Root/Panel_B/Button_Ok"},
    Case{"PathStepMatchesAnyDepth", "expect-active Root/Button_Ok", "2 objects match 'Root/Button_Ok'"},
    Case{"AmbiguousName", "expect-active Button_Ok", "Root/Panel_A/Button_Ok Root/Panel_B/Button_Ok"},
    Case{"UnknownName", "expect-active Nope", "no object 'Nope' in scene 'Probe'"},
    Case{"WrongParentInPath", "expect-active Hidden/Label", "no object 'Hidden/Label'"},
    Case{"ActiveBelowInactiveParent", "expect-active Hidden/Inner_Button", "below an inactive parent"},
    Case{"InactiveWhenActive", "expect-inactive Label", "found:    active"},
    Case{"ObjectsOfTheOldSceneAreGone", "load Other\nrun 1\nexpect-active Label", "no object 'Label' in scene 'Other'"}),
    case_name);

// Buttons, keys, axes, pauses, moves and frames.
INSTANTIATE_TEST_SUITE_P(Acting, ScenarioCases, ::testing::Values(
    Case{"PressClicks", "press Panel_A/Button_Ok\nexpect-log \"clicked A\"\nexpect-no-log \"clicked B\""},
    Case{"PressOnInactiveDoesNothing", "press Inner_Button\nexpect-no-log \"clicked inner\""},
    Case{"PressOnDisabledDoesNothing", "press Disabled_Button\nexpect-no-log \"clicked disabled\""},
    Case{"PressWithoutButton", "press Label", "no Button component"},
    Case{"PressAmbiguous", "press Button_Ok", "2 objects match"},
    Case{"KeyDownNextFrameUpTheOneAfter", "run 2\nkey A\nrun 1\nexpect-log \"A down 3\"\nexpect-no-log \"A up*\"\n"
                                          "run 1\nexpect-log \"A up 4\""},
    Case{"KeysBetweenTwoRunsGoDownTogether", "key A\nkey SPACE\nrun 1\nexpect-log \"A down 1\"\nexpect-log \"SPACE down 1\""},
    Case{"KeyHeldUntilReleased", "key-down A\nrun 5\nexpect-no-log \"A up*\"\nkey-up A\nrun 1\nexpect-log \"A up 6\""},
    Case{"AxisHeldFromTheNextFrame", "run 1\naxis 0.5 -1\nrun 1\nexpect-log \"axis 0.5 -1 2\"\nrun 3\n"
                                     "expect-no-log \"axis*\"\naxis 0 0\nrun 1\nexpect-log \"axis 0 0 6\""},
    Case{"PauseAndResume", "pause\nexpect-log \"paused 1\"\nresume\nexpect-log \"paused 0\""},
    Case{"MoveSetsWorldPositionAndTellsPhysics",
         "move Mover 0 5 0\nexpect-log \"teleported Mover\"\nexpect-position Mover 0 5 0\nexpect-local Mover -10 5 0"},
    Case{"TeleportToTarget", "teleport Mover Target\nexpect-log \"teleported Mover\"\nexpect-at Mover Target\n"
                             "expect-position Mover -4 0.5 7"},
    Case{"TeleportToUnknownTarget", "teleport Mover Nowhere", "no object 'Nowhere'"},
    Case{"WaitRoundsToFrames", "wait 0.0083\nwait 0.5\n"
                               "key A\nrun 1\nexpect-log \"A down 31\""},
    Case{"SetStoreBetweenFrames", "set-store Pre 9\nexpect-store Pre 9\nexpect-store Pre 0", "found:    \"Pre\" = 9"}),
    case_name);

// The object and value checks, each holding and failing.
INSTANTIATE_TEST_SUITE_P(Checks, ScenarioCases, ::testing::Values(
    Case{"Tag", "expect-tag Target Player\nexpect-tag Mover Untagged"},
    Case{"TagWrong", "expect-tag Target Car", "found:    tag \"Player\""},
    Case{"Text", "expect-text Label \"Hello \\\"park\\\"\""},
    Case{"TextWrong", "expect-text Label \"Hello\"", "found:    \"Hello \"park\"\""},
    Case{"ButtonLabelIsItsText", "expect-text Quitter \"Leave\""},
    Case{"TextOnObjectWithoutText", "expect-text Bar \"x\"", "neither a Text nor a Button label"},
    Case{"FillExact", "expect-fill Bar 0.5\nexpect-fill Almost_Full 0.999999344"},
    Case{"FillOneStepShortIsNotFull", "expect-fill Almost_Full 1", "found:    fill amount 0.999999344"},
    Case{"FillWithoutImage", "expect-fill Label 1", "no Image component"},
    Case{"PositionWorldLocalScale", "expect-position Mover 11 2 3\nexpect-local Mover 1 2 3\nexpect-scale Mover 2 2 2"},
    Case{"PositionWithinTolerance", "expect-position Mover 11.0009 1.9991 3"},
    Case{"PositionOutsideTolerance", "expect-position Mover 11 2 3.002", "found:    world position (11, 2, 3)"},
    Case{"LocalIsNotWorld", "expect-local Mover 11 2 3", "found:    local position (1, 2, 3)"},
    Case{"UnderscoreSkipsCoordinate", "expect-position Mover _ 2 _\nexpect-local Mover 1 _ _"},
    Case{"UnderscoreChecksTheOthers", "expect-scale Mover _ _ 1", "found:    scale (2, 2, 2)"},
    Case{"AtWrongPlace", "expect-at Mover Target", "found:    position (11, 2, 3)"},
    Case{"StoreNeverWrittenReadsZero", "expect-store Never 0"},
    Case{"SoundPlayingAndEnding", "run 1\nexpect-sound bgMusicAudioSource playing\nexpect-sound buttonClickSource stopped\n"
                                  "press Click_Button\nexpect-sound buttonClickSource playing\nwait 0.2\n"
                                  "expect-sound buttonClickSource stopped\nexpect-sound bgMusicAudioSource playing"},
    Case{"SoundWrongState", "run 1\nexpect-sound bgMusicAudioSource stopped", "found:    bgMusicAudioSource playing"},
    Case{"SoundUnknownField", "expect-sound noSuchSource playing", "has no source named noSuchSource"},
    Case{"SoundWithoutAudioManager", "load Other\nrun 1\nexpect-sound bgMusicAudioSource playing", "no audio manager"}),
    case_name);

// Process-wide values, set and read back by name.
INSTANTIATE_TEST_SUITE_P(Variables, ScenarioCases, ::testing::Values(
    Case{"Defaults", "expect-var MaxLevels 0\nexpect-var soundsEnabled true\nexpect-var Sound_Mode 0\n"
                     "expect-var quality_Integer 0\nexpect-var quality_level 0\nexpect-var time_scale 1\n"
                     "expect-var listener_volume 1"},
    Case{"SetEach", "set-var MaxLevels 7\nset-var soundsEnabled false\nset-var Sound_Mode 1\nset-var quality_Integer 3\n"
                    "set-var quality_level 5\nset-var time_scale 0\nset-var listener_volume 0.25\n"
                    "expect-var MaxLevels 7\nexpect-var soundsEnabled 0\nexpect-var Sound_Mode 1\n"
                    "expect-var quality_Integer 3\nexpect-var quality_level 5\nexpect-var time_scale 0\n"
                    "expect-var listener_volume 0.2505"},
    Case{"FloatOutsideTolerance", "set-var time_scale 0.5\nexpect-var time_scale 0.502", "found:    time_scale = 0.5"},
    Case{"IntExact", "set-var MaxLevels 2\nexpect-var MaxLevels 3", "found:    MaxLevels = 2"},
    Case{"QualityLevelClampedByEngine", "set-var quality_level 9\nexpect-var quality_level 5"},
    Case{"TargetTimeOfTheLevelTimer", "set-var MaxLevels 3\nload Timed\nrun 2\nexpect-var targetTime 134.9833\n"
                                      "set-var targetTime 5\nexpect-var targetTime 5"},
    Case{"TargetTimeWithoutTimer", "expect-var targetTime 0", "the running scene 'Probe' has none"},
    Case{"SetTargetTimeWithoutTimer", "set-var targetTime 3", "has none"}),
    case_name);

// Log, analytics, ads and addresses: ordered, each from where its last match left off.
INSTANTIATE_TEST_SUITE_P(OrderedRecords, ScenarioCases, ::testing::Values(
    Case{"LogInOrder", "press Logger\nexpect-log \"ab\"\nexpect-log \"a*\"\nexpect-error \"boom\"\nexpect-log \"after boom\""},
    Case{"LogOutOfOrder", "press Logger\nexpect-log \"after boom\"\nexpect-log \"ab\"",
         "expected: a plain log entry \"ab\"\n  found:    no plain entries since the last match"},
    Case{"StarMatchesPrefix", "press Logger\nexpect-log \"ab\"\nexpect-log \"a*\"\nexpect-no-log \"a*\"",
         "found:    plain entry \"after boom\""},
    Case{"EscapedStarIsARealStar", "press Logger\nexpect-log \"a\\*\"\nexpect-no-log \"ab\"\nexpect-log \"after*\""},
    Case{"EscapedStarDoesNotMatchOthers", "press Logger\nexpect-log \"a\\*\"\nexpect-log \"a\\*\"",
         "found:    1 plain entries since the last match: \"after boom\""},
    Case{"ErrorIsNotPlain", "press Logger\nexpect-log \"boom\"",
         "\"a*\", \"after boom\"; there is an error entry \"boom\""},
    Case{"PlainIsNotError", "press Logger\nexpect-error \"ab\"", "found:    1 error entries since the last match: \"boom\""},
    Case{"NoLogSeesBothLevels", "press Logger\nexpect-log \"ab\"\nexpect-no-log \"boom\"", "error entry \"boom\""},
    Case{"NoLogOnlyAfterLastMatch", "press Logger\nexpect-log \"after boom\"\nexpect-no-log \"ab\"\nexpect-no-log \"boom\""},
    Case{"PreludeBeforeTheSceneWakes", "set-store Pre 7\nexpect-log \"awake Pre=7\""},
    Case{"Event", "press Panel_A/Button_Ok\nexpect-event \"ok_pressed\""},
    Case{"EventOnlyOnce", "press Panel_A/Button_Ok\nexpect-event \"ok_pressed\"\nexpect-event \"ok_pressed\"",
         "found:    no events since the last match"},
    Case{"Ads", "press Panel_A/Button_Ok\nexpect-ad \"show-banner 3\"\nexpect-ad \"show-native Root/Panel_A 2\"\n"
                "expect-no-ad \"show-banner _\"\npress Panel_A/Button_Ok\nexpect-ad \"show-native _ _\""},
    Case{"AdWildcardStandsForOneArgument", "press Panel_A/Button_Ok\nexpect-ad \"show-native _\"",
         "found:    2 ad requests since the last match: \"show-banner 3\", \"show-native Root/Panel_A 2\""},
    Case{"AdWrongPlacement", "press Panel_A/Button_Ok\nexpect-ad \"show-banner 4\"", "ad request \"show-banner 4\""},
    Case{"NoAdWhenThereIsOne", "press Panel_A/Button_Ok\nexpect-no-ad \"show-banner _\"", "found:    ad request \"show-banner 3\""},
    // The address waits for a grown-up's answer; a headless run's first
    // question is always nine plus seven.
    Case{"Url", "press Panel_A/Button_Ok\npress Gate_Key_1\npress Gate_Key_6\npress Gate_OK\n"
                "expect-url \"https://funpark.example/a\""},
    Case{"UrlWaitsForTheGate", "press Panel_A/Button_Ok\nexpect-url \"https://funpark.example/a\"",
         "found:    no addresses since the last match"},
    Case{"UrlNotOpened", "expect-url \"https://funpark.example/a\"", "found:    no addresses since the last match"}),
    case_name);

// The app's quit, asked by the game or by the scenario.
INSTANTIATE_TEST_SUITE_P(Quitting, ScenarioCases, ::testing::Values(
    Case{"QuitLine", "quit\nexpect-quit\nexpect-log \"quit heard\"\nexpect-scene Probe"},
    Case{"NotQuit", "run 1\nexpect-quit", "found:    still running"},
    Case{"GameQuitEndsTheFrames", "press Quitter\nkey A\nexpect-no-log \"quit heard\"\nrun 100\nexpect-quit\n"
                                  "expect-log \"A down 1\"\nexpect-log \"quit heard\"\nexpect-no-log \"A up*\"\n"
                                  "expect-active Label"},
    Case{"ActingAfterGameQuit", "press Quitter\nrun 1\nkey A", "probe.scn:3: key A"},
    Case{"ChecksAfterGameQuit", "press Quitter\nexpect-quit\nexpect-active Label\nexpect-store Never 0"},
    Case{"ActingAfterQuit", "quit\nexpect-quit\npress Logger", "found:    the app has quit"}),
    case_name);

TEST(ScenarioRunner, FailureNamesFileLineExpectedAndFound) {
    const Outcome outcome = run("# header\n\nexpect-scene Probe\n  expect-tag Target Car   # wrong\nexpect-scene Probe\n");
    EXPECT_EQ(outcome.exit, 1);
    EXPECT_EQ(outcome.failure,
              "probe.scn:4: expect-tag Target Car   # wrong\n"
              "  expected: tag \"Car\"\n"
              "  found:    tag \"Player\"");
}

TEST(ScenarioRunner, FramesFollowTheFrameRate) {
    // At 30 frames a second, half a second is 15 frames.
    EXPECT_EQ(run("wait 0.5\nkey A\nrun 1\nexpect-log \"A down 16\"", 30).exit, 0);
    EXPECT_EQ(run("wait 0.5\nkey A\nrun 1\nexpect-log \"A down 31\"", 30).exit, 1);
}

TEST(ScenarioRunner, FrameLimitQuitsTheAppMidScenario) {
    EXPECT_EQ(run("run 10\nexpect-not-scene Other\nrun 5\nexpect-quit\nexpect-log \"quit heard\"", 60, 12).exit, 0);
    EXPECT_EQ(run("run 12\nkey A\nrun 1\nexpect-no-log \"A down*\"", 60, 12).exit, 0);
    const Outcome acting = run("run 20\nrun 1", 60, 12);
    EXPECT_EQ(acting.exit, 1);
    EXPECT_NE(acting.failure.find("probe.scn:2: run 1"), std::string::npos) << acting.failure;
    EXPECT_EQ(run("run 12\nexpect-quit", 60, 12).exit, 1);  // the limit is reached, not passed
}

TEST(ScenarioRunner, EmptyScenarioHolds) { EXPECT_EQ(run("# nothing to do\n").exit, 0); }

}  // namespace
