/*
 * Runs short scenario texts through the parser, the prelude and the headless player, then checks
 * the exit code and the text printed to stderr. Every test goes through one helper that clears
 * process-wide state, starts a new app on a temporary data directory, loads the probe scene and
 * plays the script to its end. Most checks are rows of a table, a name, a script and a piece of
 * the expected failure message, which share a single parameterised test body. The single tests at
 * the end cover what the table cannot express: the exact message, another frame rate, a frame
 * limit, an empty script and a kill. Frame numbers in the scripts count from the first frame after
 * the scene was loaded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProbeScene.h"
#include "TempDir.h"
#include "app/FrameDriver.h"
#include "app/GameApp.h"
#include "gameplay/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenario/ScenarioExecution.h"
#include "scenario/ScenarioGame.h"
#include "scenario/ScenarioParser.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

// What is left of a run once its app is gone. run() copies these values out before it returns,
// because the app, its log and its data directory all end with that function.
struct Outcome {
    // Starts at -1, which is neither the 0 of a scenario that held nor the 1 of one that failed,
    // so an Outcome that was never filled in passes neither check.
    int exit = -1;
    // Whatever reached stderr while the scenario played, less one closing newline; empty when
    // nothing was printed.
    std::string failure;
    bool killed = false;
    bool quit_heard = false;  // before the app was shut down
};

// Runs a scenario against the probe scenes in a fresh app, as the game's
// main() would: prelude, first scene, then the lines; the failure message
// is what the runner printed.
Outcome run(const std::string& text, int fps = 60, std::optional<long long> frame_limit = std::nullopt) {
    // These resets must come before the app starts, since static state lasts from one test to the
    // next within a process. Without them a case that leaves MaxLevels at 7 could upset the
    // Defaults case, which expects to read 0.
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    MainScript::reset_for_tests();
    // Declared before the app so that it is destroyed after it: locals go in reverse order, and
    // the app's data directory must not vanish while the app still exists.
    TempDir dir;
    CommandLine options;
    options.headless = true;
    // Turns the seconds in a script into frames: "wait 0.5" is 30 frames at the default 60 and 15
    // frames at 30.
    options.fps = fps;
    // Without a value the run has no limit of its own and ends with the script. With 12, the app
    // quits when a thirteenth frame is asked for, not when the twelfth is done.
    options.frames = frame_limit;
    options.data_dir = dir.path().string();
    // The name given here is what failure messages start with, as in "probe.scn:4: ...", so the
    // tests that look for a line number depend on it. The result is kept in a local because both
    // the prelude and the player work on the scenario inside it.
    ScenarioParseResult parsed = parse_scenario_text("probe.scn", text);
    // A mistake in a script's syntax is reported here as a test failure of its own, apart from the
    // exit code. It is an EXPECT because the fatal ASSERT macros only work in functions that
    // return void, and this one returns an Outcome.
    EXPECT_EQ(parsed.error(), "");
    // Owns the app until the end of the function; the reference below is only a shorter way to
    // reach it.
    const std::unique_ptr<GameApp> started = GameApp::start(options).value();
    GameApp& app = *started;
    app.engine().log().clear_sinks();  // only the runner's own message on stderr
    // Clearing left the log without sinks, so the memory sink is put back: the search for "quit
    // heard" further down reads its entries. The deleter does nothing because the app owns that
    // object, and a plain shared_ptr would delete it a second time.
    app.engine().log().add_sink(std::shared_ptr<platform::LogSink>(&app.log_memory(), [](platform::LogSink*) {}));
    // Has to be set before the load below, which asks for a scene by name. In this list Probe has
    // build index 0 and Other has index 1, numbers that some expected messages quote.
    app.engine().scenes().set_build_list(probe_build_list());
    // Comes before the scene is loaded so that leading lines such as "set-store Pre 7" are in
    // force when its objects wake. The case PreludeBeforeTheSceneWakes relies on this order: its
    // scene logs "awake Pre=7".
    EXPECT_EQ(ScenarioExecution::apply_prelude(*parsed, app.scenario_game()).error(), "");
    // Takes effect at once, unlike a "load" line in a script, which waits for the next frame. The
    // first script line therefore already finds Probe running with no frame counted, and "key A"
    // then "run 1" logs "A down 1".
    app.engine().scenes().load_now("Probe");
    ::testing::internal::CaptureStderr();
    // Capturing starts just before this call, so anything printed while the app was starting stays
    // out of the failure message. The pointer refers into the parse result above, which must live
    // until the call returns.
    const int exit = play_headless(app, &*parsed);
    // Also ends the capture. It has to happen on each run, as googletest allows one stderr capture
    // at a time and several tests call run() more than once.
    std::string printed = ::testing::internal::GetCapturedStderr();
    // Takes off one newline so that a message can be compared with text that has none at its end.
    // The test for empty comes first because back() must not be called on an empty string, which
    // is what a silent run gives.
    if (!printed.empty() && printed.back() == '\n') printed.pop_back();
    bool quit_heard = false;
    // Needs the whole text to be equal, at whatever level it was logged, and stays true once one
    // entry has matched.
    for (const auto& entry : app.log_memory().entries()) quit_heard = quit_heard || entry.text == "quit heard";
    const bool killed = app.killed();
    // Comes after the log and the killed flag were read, so nothing that shutting down does to
    // either can reach the Outcome. Read later, the log could no longer tell a quit during the
    // scenario from the closing that ends each run.
    app.shut_down();
    // The values fill the fields of Outcome in the order they are declared. The last two are both
    // bool, so swapping them here or in the struct would still compile and would turn the kill
    // test round.
    return {exit, printed, killed, quit_heard};
}

// One row of the tables below. The members are plain pointers, which is enough because the rows
// are built from string literals, and those live as long as the program.
struct Case {
    // Becomes the last part of the test's name, so it must be unique within its group and made of
    // letters, digits and underscores, as googletest requires.
    const char* name;
    const char* script;
    // Empty: the scenario must hold. Otherwise it must fail, and its
    // message must contain this.
    const char* failure = "";
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing test would show the raw bytes of the struct, which are pointers and say
// nothing to a reader.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Holds no state, since run() makes a new app for each case. The order of the cases and the choice
// of which to run should therefore not matter.
class ScenarioCases : public ::testing::TestWithParam<Case> {};

// A row that must hold is checked by its exit code alone, as its script carries its own
// expectations. A row that must fail has to fail for the stated reason too, so that a misspelt
// object name, for instance, does not pass for the failure that was meant.
TEST_P(ScenarioCases, HoldsOrFailsAsExpected) {
    const Case& c = GetParam();
    // Uses the default 60 frames a second and no frame limit, and the frame numbers in the tables
    // depend on that. In WaitRoundsToFrames, 0.0083 s is 0.498 of a frame and rounds to none, 0.5
    // s is 30 frames, and so the key goes down in frame 31. In UntilTimesOut, 0.1 s gives the 6
    // frames its message names.
    const Outcome outcome = run(c.script);
    // Compares the content and not the pointer, so a row may leave the member out or give an empty
    // literal with the same meaning. It must not be null, as a std::string cannot be made from a
    // null pointer.
    if (std::string(c.failure).empty()) {
        // Adds the runner's own message, so a case that fails unexpectedly shows which script line
        // broke and what was found there.
        EXPECT_EQ(outcome.exit, 0) << outcome.failure;
    } else {
        // Asks for exactly 1 and not just for a value other than 0, so another kind of exit does
        // not count as a failed expectation.
        EXPECT_EQ(outcome.exit, 1);
        // Looks for a part of the message, so a row quotes only what matters to it. The part may
        // run over a line break: LogOutOfOrder includes the newline and the indent before "found:"
        // to pin both halves. If the scenario held after all, this check fails along with the one
        // above.
        EXPECT_NE(outcome.failure.find(c.failure), std::string::npos) << outcome.failure;
    }
}

// Handed to each group as its last argument. googletest would otherwise number the cases, and
// adding a row in the middle would rename those after it; with this, a test reads
// ScenesAndPaths/ScenarioCases.HoldsOrFailsAsExpected/WrongScene.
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
    Case{"PressOnInactiveFails", "press Inner_Button", "found:    Inner_Button is inactive: its parent Hidden is"},
    Case{"PressOnDisabledFails", "press Disabled_Button", "found:    Disabled_Button is not interactable"},
    Case{"PressOnCoveredFails", "press Covered_Button", "found:    Curtain covers Covered_Button at 1570,80"},
    Case{"PressOffScreenFails", "press Far_Button", "found:    Far_Button is off the screen at 2200,80"},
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

// Fingers through the pointer routing, and keys the screen answers.
INSTANTIATE_TEST_SUITE_P(Touch, ScenarioCases, ::testing::Values(
    Case{"TapClicksWhatIsThere", "tap 100 80\nexpect-log \"clicked A\""},
    Case{"TapOnNothingIsNoFault", "tap 1850 500\ntap -20 5000"},
    Case{"TapOnACoverReachesNothingBehind", "tap 1570 80\nexpect-no-log \"clicked covered\""},
    Case{"TapAtAWidgetTakesWhatIsOverIt", "tap Covered_Button\nexpect-no-log \"clicked covered\"\ntap Panel_A/Button_Ok\n"
                                           "expect-log \"clicked A\""},
    Case{"TapAtAGreyedButtonDoesNothing", "tap Disabled_Button\nexpect-no-log \"clicked disabled\""},
    Case{"AHeldButtonClicksWhenReleased", "hold Logger\nexpect-no-log \"ab\"\nrun 3\nrelease Logger\nexpect-log \"ab\""},
    Case{"ThePedalIsHeldUntilReleased", "hold Pedal\nrun 1\nexpect-log \"pedal down 1\"\nrun 2\nrelease Pedal\n"
                                        "run 1\nexpect-log \"pedal up 4\""},
    Case{"APointHoldIsReleasedByThatPoint", "hold 200 800\nrun 1\nexpect-log \"pedal down 1\"\nrelease 200 800\n"
                                            "run 1\nexpect-log \"pedal up 2\""},
    Case{"ReleaseWithoutHold", "release Pedal", "found:    none: hold it first"},
    Case{"HoldTwice", "hold Pedal\nhold Pedal", "found:    one is held there"},
    Case{"HoldWhatIsCovered", "hold Covered_Button", "found:    Curtain covers Covered_Button at 1570,80"},
    Case{"DragTheStickAndLetGo", "drag Stick 1700 750 over 0.5\nexpect-log \"axis 0.0333333 0 1\"\n"
                                 "expect-log \"axis 1 0 30\"\nrun 1\nexpect-log \"axis 0 0 31\""},
    Case{"DragAHeldFingerKeepsItDown", "hold Stick\ndrag Stick 1550 600 over 0\nrun 1\nexpect-log \"axis 0 1 1\"\n"
                                       "run 5\nexpect-no-log \"axis*\"\nrelease Stick\nrun 1\nexpect-log \"axis 0 0 7\""},
    Case{"DragToAnObject", "hold 1550 750\ndrag 1550 750 Pedal over 0\nrun 1\nexpect-log \"axis -0.999315 -0.0370117 1\""},
    Case{"DragFromACoveredButton", "drag Covered_Button 0 0 over 0", "Curtain covers Covered_Button"},
    Case{"FocusLostLiftsEveryFinger", "hold Pedal\npause\nrun 1\nexpect-no-log \"pedal down*\"\nrelease Pedal",
         "found:    none: hold it first"},
    Case{"EscapeGoesBackHeadless", "key ESCAPE\nexpect-no-log \"went back\"\nrun 1\nexpect-log \"went back\""},
    Case{"ArrowKeysWalk", "key UP\nrun 1\nexpect-log \"axis 0 1 1\"\nkey-down LEFT\nrun 2\n"
                          "expect-log \"axis -1 0 2\"\nkey-up LEFT\nrun 1\nexpect-log \"axis 0 0 4\""}),
    case_name);

// Lines that run other lines: repeats, waiting for a condition, calls, and the end of a run.
INSTANTIATE_TEST_SUITE_P(Control, ScenarioCases, ::testing::Values(
    Case{"RepeatRunsItsBodyNTimes", "repeat 3\npress Click_Button\nrun 1\nend\n"
                                    "expect-sound buttonClickSource plays 3\nkey A\nrun 1\nexpect-log \"A down 4\""},
    Case{"RepeatZeroSkipsItsBody", "repeat 0\npress Nope\nend\nexpect-sound buttonClickSource plays 0"},
    Case{"RepeatsInsideRepeats", "repeat 2\nrepeat 3\npress Click_Button\nend\npress Click_Button\nend\n"
                                 "expect-sound buttonClickSource plays 8"},
    Case{"RepeatWithoutFramesEnds", "repeat 1000000000\nrepeat 1000000000\nexpect-store A 0\nend\nend",
         "a frame within 10000000 lines"},
    Case{"UntilStopsInTheFrameItHolds", "run 5\nkey A\nuntil \"A down 6\" within 1\nrun 1\nexpect-log \"A up 7\""},
    Case{"UntilThatHoldsAlreadyRunsNoFrame", "press Logger\nuntil \"a*\" within 1\nkey A\nrun 1\n"
                                             "expect-log \"A down 1\"\nexpect-log \"a*\""},
    Case{"UntilTimesOut", "until \"never\" within 0.1", "found:    not after 6 frames; no such entry"},
    Case{"UntilACheck", "load Other\nuntil expect-scene Other within 1\nexpect-scene Other"},
    Case{"UntilACheckTimesOut", "until expect-scene Other within 0.05",
         "expected: the scene that 'Other' loads (build index 1) within 0.05 s"},
    Case{"UntilTheAppQuits", "press Quitter\nuntil \"never\" within 5", "found:    the app quit first"},
    Case{"CallADeclaredOperation", "run 1\ncall Script_Holder AudioIM.playMusic -2\n"
                                   "expect-sound bgMusicAudioSource stopped\ncall Script_Holder AudioIM.playMusic -1\n"
                                   "expect-sound bgMusicAudioSource playing"},
    Case{"CallOnAnObjectWithoutTheComponent", "call Target AudioIM.playMusic 0", "found:    none"},
    Case{"RotateTurnsAndTellsPhysics", "rotate Spinner 0 -45 0\nexpect-log \"teleported Spinner\"\n"
                                       "expect-rotation Spinner 0 315 0"}),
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
    Case{"SoundWithoutAudioManager", "load Other\nrun 1\nexpect-sound bgMusicAudioSource playing", "no audio manager"},
    Case{"SoundLoopVolumeAndPlays", "run 1\nexpect-sound bgMusicAudioSource loop\nexpect-sound buttonClickSource no-loop\n"
                                    "expect-sound buttonClickSource volume 1\nexpect-sound bgMusicAudioSource plays 1\n"
                                    "press Click_Button\npress Click_Button\nexpect-sound buttonClickSource plays 2"},
    Case{"SoundLoopWrong", "expect-sound buttonClickSource loop", "found:    buttonClickSource no-loop"},
    Case{"SoundVolumeWrong", "expect-sound buttonClickSource volume 0.5", "found:    buttonClickSource volume 1"},
    Case{"SoundPlaysWrong", "expect-sound buttonClickSource plays 1", "found:    buttonClickSource plays 0"},
    Case{"SceneName", "expect-scene-name Probe\nload Probe_Alias\nrun 1\nexpect-scene-name Probe_Alias"},
    Case{"SceneNameIsExact", "expect-scene-name Probe_Alias", "found:    'Probe' (build index 0)"},
    Case{"Enabled", "expect-enabled Logger true\nexpect-enabled Disabled_Button false\nexpect-enabled Hidden_Label false\n"
                    "expect-enabled Label true"},
    Case{"EnabledWrong", "expect-enabled Disabled_Button true", "found:    disabled"},
    Case{"EnabledOfNeither", "expect-enabled Mover true", "expected: a button or a text on Base/Mover"},
    Case{"Opacity", "expect-opacity Fader 0.2505"},
    Case{"OpacityWrong", "expect-opacity Fader 1", "found:    opacity 0.25"},
    Case{"Rotation", "expect-rotation Spinner 0 90 0\nexpect-rotation Spinner _ 90 _\n"
                     "expect-rotation Spinner 0 90.5 0 within 1\nexpect-rotation Spinner 180 270 180"},
    Case{"RotationWrong", "expect-rotation Spinner 0 80 0", "10 degrees apart"},
    Case{"RotationOneAxisWrong", "expect-rotation Spinner _ 91 _", "found:    rotation (0, 90, 0)"},
    Case{"DeclaredFields", "expect-field Mover Animator.Walk true\nexpect-field Mover Animator.Swim false\n"
                           "expect-field Mover Rigidbody.is_kinematic true\nexpect-field Mover Rigidbody.mass 2\n"
                           "expect-field Mover Rigidbody.constraints FreezeRotation"},
    Case{"DeclaredFieldWrong", "expect-field Mover Rigidbody.mass 3", "found:    Rigidbody.mass = 2"},
    Case{"DeclaredFieldOfAMissingComponent", "expect-field Target Animator.Walk true", "found:    none"}),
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
    Case{"Ads", "press Panel_A/Button_Ok\nexpect-ad \"show-banner 3\"\nexpect-ad \"show-native Root/Native_Spot 2\"\n"
                "expect-no-ad \"show-banner _\"\npress Gate_Back\npress Panel_A/Button_Ok\nexpect-ad \"show-native _ _\""},
    Case{"AdWildcardStandsForOneArgument", "press Panel_A/Button_Ok\nexpect-ad \"show-native _\"",
         "found:    2 ad requests since the last match: \"show-banner 3\", \"show-native Root/Native_Spot 2\""},
    Case{"AdWrongPlacement", "press Panel_A/Button_Ok\nexpect-ad \"show-banner 4\"", "ad request \"show-banner 4\""},
    Case{"NoAdWhenThereIsOne", "press Panel_A/Button_Ok\nexpect-no-ad \"show-banner _\"", "found:    ad request \"show-banner 3\""},
    // The address waits for a grown-up's answer; a headless run's first
    // question is always nine plus seven.
    Case{"Url", "press Panel_A/Button_Ok\npress Gate_Key_1\npress Gate_Key_6\npress Gate_OK\n"
                "expect-url \"https://funpark.example/a\""},
    Case{"UrlWaitsForTheGate", "press Panel_A/Button_Ok\nexpect-url \"https://funpark.example/a\"",
         "found:    no addresses since the last match"},
    Case{"UrlNotOpened", "expect-url \"https://funpark.example/a\"", "found:    no addresses since the last match"},
    Case{"NoEvent", "expect-no-event\npress Panel_A/Button_Ok\nexpect-no-event \"other\"\nexpect-event \"ok_pressed\"\n"
                    "expect-no-event"},
    Case{"NoEventWhenThereIsOne", "press Panel_A/Button_Ok\nexpect-no-event", "found:    event \"ok_pressed\""},
    Case{"NoUrl", "expect-no-url\npress Panel_A/Button_Ok\nexpect-no-url \"https://else\"\n"
                  "press Gate_Key_1\npress Gate_Key_6\npress Gate_OK\nexpect-no-url \"https://else\""},
    Case{"NoUrlWhenThereIsOne", "press Panel_A/Button_Ok\npress Gate_Key_1\npress Gate_Key_6\npress Gate_OK\n"
                                "expect-no-url \"https://funpark.example/a\"",
         "found:    address \"https://funpark.example/a\""},
    Case{"AdsExactly", "expect-ads\npress Panel_A/Button_Ok\nexpect-ads \"show-banner 3\" \"show-native _ 2\"\nexpect-ads"},
    Case{"AdsOneMissing", "press Panel_A/Button_Ok\nexpect-ads \"show-banner 3\"",
         "found:    2 ad requests since the last match: \"show-banner 3\", \"show-native Root/Native_Spot 2\""},
    Case{"AdsOutOfOrder", "press Panel_A/Button_Ok\nexpect-ads \"show-native _ 2\" \"show-banner 3\"",
         "expected: exactly these ad requests:"}),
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

// Pins the whole message, where the table rows look for a part of it.
TEST(ScenarioRunner, FailureNamesFileLineExpectedAndFound) {
    const Outcome outcome = run("# header\n\nexpect-scene Probe\n  expect-tag Target Car   # wrong\nexpect-scene Probe\n");
    EXPECT_EQ(outcome.exit, 1);
    // Full equality works because run() took the other sinks off the log and cut the final
    // newline; any extra output on stderr would break this comparison.
    EXPECT_EQ(outcome.failure,
              "probe.scn:4: expect-tag Target Car   # wrong\n"
              "  expected: tag \"Car\"\n"
              "  found:    tag \"Player\"");
}

// Plays one wait at 30 frames a second and expects the key in the frame after it.
TEST(ScenarioRunner, FramesFollowTheFrameRate) {
    // At 30 frames a second, half a second is 15 frames.
    EXPECT_EQ(run("wait 0.5\nkey A\nrun 1\nexpect-log \"A down 16\"", 30).exit, 0);
    // The counterpart: 31 is the right frame at 60 frames a second and must be wrong at 30. If the
    // rate were ignored, this line would hold and the one above would fail.
    EXPECT_EQ(run("wait 0.5\nkey A\nrun 1\nexpect-log \"A down 31\"", 30).exit, 1);
}

// With a limit of 12, asking for a further frame makes the app quit in the middle of the script.
// The scripts here come at that point from both sides.
TEST(ScenarioRunner, FrameLimitQuitsTheAppMidScenario) {
    // Ten frames and five more would make 15, so the second "run" is cut short after two. Being
    // cut short is no failure, and the checks that follow can still see the quit and the scene's
    // log entry about it.
    EXPECT_EQ(run("run 10\nexpect-not-scene Other\nrun 5\nexpect-quit\nexpect-log \"quit heard\"", 60, 12).exit, 0);
    // The key is given after frame 12 and would go down in frame 13. That frame is not run, so no
    // "A down" entry may appear.
    EXPECT_EQ(run("run 12\nkey A\nrun 1\nexpect-no-log \"A down*\"", 60, 12).exit, 0);
    // The first line is cut off at the limit and passes. The second asks for a frame from an app
    // that has already quit, and that does fail.
    const Outcome acting = run("run 20\nrun 1", 60, 12);
    EXPECT_EQ(acting.exit, 1);
    EXPECT_NE(acting.failure.find("probe.scn:2: run 1"), std::string::npos) << acting.failure;
    // Differs from the script above by the missing thirteenth frame: twelve frames use up the
    // limit, the app is still running, and "expect-quit" fails.
    EXPECT_EQ(run("run 12\nexpect-quit", 60, 12).exit, 1);  // the limit is reached, not passed
}

// A text with nothing but a comment parses without error, which run() checks, and a run with no
// lines to play counts as one that held.
TEST(ScenarioRunner, EmptyScenarioHolds) { EXPECT_EQ(run("# nothing to do\n").exit, 0); }

// Sets the two ways of ending an app side by side: a kill leaves no "quit heard" entry in the log,
// while a quit does.
TEST(ScenarioRunner, KillEndsTheRunWithNoQuitHeard) {
    // Pressing Logger first puts entries into the log, so the missing "quit heard" cannot be put
    // down to a log that recorded nothing.
    const Outcome killed = run("press Logger\nrun 2\nkill");
    // A kill asked for by the script is a normal end of the scenario, not a failure.
    EXPECT_EQ(killed.exit, 0);
    EXPECT_TRUE(killed.killed);
    // Depends on run() reading the log before it shuts the app down.
    EXPECT_FALSE(killed.quit_heard);
    // The control run. It shows that the flag does become true after an ordinary quit, without
    // which the check above would prove little. No frame follows the "quit" line, so the entry has
    // to be written without one.
    const Outcome quit = run("run 2\nquit");
    EXPECT_FALSE(quit.killed);
    EXPECT_TRUE(quit.quit_heard);
}

}  // namespace
