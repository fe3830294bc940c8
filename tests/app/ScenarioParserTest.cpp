/*
 * Pins down the language of scenario files through the parser's three ways in: text held in
 * memory, a file on disk, and the header alone. The tests feed it small scripts and compare either
 * the parsed lines, header and values or the error message, which starts with the file and mostly
 * a line number. One test checks instead that the command table agrees with the classes that carry
 * commands out, and another that the fuzzers' dictionary keeps up with that table and the declared
 * members. Tests that need files build them in temporary folders, so none depends on another
 * having run before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "platform/core/Declarations.h"
#include "scenario/GameDeclarations.h"
#include "scenario/ScenarioActions.h"
#include "scenario/ScenarioChecks.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioExecution.h"
#include "scenario/ScenarioParser.h"

namespace {

// Parses text under the made-up name t.scn, which is why the expected messages below begin with
// "t.scn:". No value for an each line is passed, so a text that has such a line gets its runs
// checked but yields no lines.
ScenarioParseResult parse(const std::string& text) { return parse_scenario_text("t.scn", text); }

TEST(ScenarioParser, SplitsWordsAndTextsAndSkipsComments) {
    const auto r = parse(
        "# a comment\n"
        "\n"
        "   press   Fail_Dialogue/Reload_Pressed   # trailing comment\n"
        "expect-text Label \"a \\\"quoted\\\" # not a comment \\\\ end\"\n"
        "expect-log \"\"\r\n");
    // Assertions guard the error and the size first, because the indexing below would read past
    // the vector if a line had been dropped.
    ASSERT_EQ(r.error(), "");
    ASSERT_EQ(r->lines.size(), 3u);
    const ScenarioLine& press = r->lines[0];
    EXPECT_EQ(press.line, 3);
    EXPECT_EQ(press.command, "press");
    ASSERT_EQ(press.args.size(), 1u);
    EXPECT_EQ(press.args[0].text, "Fail_Dialogue/Reload_Pressed");
    // The source keeps the line as written, with its inner runs of blanks and its trailing
    // comment; just the indentation is gone.
    EXPECT_EQ(press.source, "press   Fail_Dialogue/Reload_Pressed   # trailing comment");
    EXPECT_EQ(r->lines[1].args[1].text, "a \"quoted\" # not a comment \\ end");
    // A pair of quotes with nothing between them is still an argument, not a missing one.
    EXPECT_EQ(r->lines[2].args[0].text, "");
    EXPECT_EQ(r->lines[2].line, 5);
}

TEST(ScenarioParser, ByteOrderMarkIsSkipped) {
    // The three bytes EF BB BF are the UTF-8 byte order mark; left in place they would be glued to
    // the first word and make it an unknown command. The hex escape ends at the r of run because r
    // is no hex digit. A command starting with a to f would be swallowed by the escape and need a
    // split literal.
    const auto r = parse("\xEF\xBB\xBFrun 1\n");
    ASSERT_EQ(r.error(), "");
    EXPECT_EQ(r->lines.at(0).command, "run");
}

TEST(ScenarioParser, TrailingStarOpensATextUnlessEscaped) {
    // The star stays in the text whether or not it is escaped, so "Main Menu*" and "Main Menu\*"
    // yield the same characters and differ only in open_ended. Code that matches texts therefore
    // has to look at the flag, not at the last character.
    struct Row {
        const char* written;
        const char* text;
        bool open_ended;
    };
    // Only an unescaped star in the last place opens the text: a*b stays closed. Quoted and bare
    // words follow the same rule, as the two bare rows show.
    const Row rows[] = {
        {"\"Main Menu*\"", "Main Menu*", true},
        {"\"Main Menu\\*\"", "Main Menu*", false},
        {"\"a\\\\*\"", "a\\*", true},  // an escaped backslash, then an open end
        {"\"*\"", "*", true},
        {"\"a*b\"", "a*b", false},
        {"bare*", "bare*", true},
        {"bare\\*", "bare*", false},
    };
    for (const Row& row : rows) {
        const auto r = parse(std::string("expect-log ") + row.written);
        ASSERT_EQ(r.error(), "") << row.written;
        const ScenarioArg& arg = r->lines.at(0).args.at(0);
        EXPECT_EQ(arg.text, row.text) << row.written;
        EXPECT_EQ(arg.open_ended, row.open_ended) << row.written;
    }
}

// Comments and blank lines neither count towards the prelude nor end it, but the first other
// command does. In the first text A and B count, run ends the prelude, and C after it is left out,
// giving 2.
TEST(ScenarioParser, PreludeIsTheSetStoreLinesAtTheTop) {
    EXPECT_EQ(parse("# c\nset-store A 1\n\nset-store \"B\" -2\nrun 1\nset-store C 3\n")->prelude, 2u);
    EXPECT_EQ(parse("run 1\nset-store A 1\n")->prelude, 0u);
    EXPECT_EQ(parse("set-store A 1\n")->prelude, 1u);
}

TEST(ScenarioParser, AcceptsEveryCommandWithItsArguments) {
    // Kill has to stay last, since the parser refuses a line after it. New lines are best added
    // just before it: one put in earlier shifts the index 52 used below.
    const auto r = parse(
        "set-store K -2147483648\nset-var soundsEnabled false\nset-var time_scale 0.5\nload Shop\nrun 0\nwait 1.5\n"
        "press P\nkey Z\nkey-down SPACE\nkey-up ESCAPE\naxis -1 0.25\nteleport A B\nmove A 1 -2 3.5\npause\nresume\n"
        "expect-scene S\nexpect-not-scene S\nexpect-active P\nexpect-inactive P\nexpect-tag P Player\n"
        "expect-text P \"t\"\nexpect-fill P 0.999999344\nexpect-position P 1 _ 3\nexpect-local P _ _ _\n"
        "expect-scale P 1 1 1\nexpect-at A B\nexpect-store K 0\nexpect-var targetTime 110\n"
        "expect-sound bgMusicAudioSource stopped\nexpect-log \"x\"\nexpect-error \"x\"\nexpect-no-log \"x\"\n"
        "expect-event \"e\"\nexpect-ad \"show-banner _\"\nexpect-no-ad \"hide-banner\"\nexpect-url \"https://a\"\n"
        "quit\nexpect-quit\n"
        // the touch, control and newer checking lines
        "tap 960 540.5\nhold Pedal\nhold 10 20\nrelease Pedal\nrelease 10 20\ndrag Stick 1700 750 over 0.5\n"
        "drag 1 2 Pedal over 0\nkey UP\nkey-down LEFT\nrotate A 0 90 0\ncall P AudioIM.playMusic -1\n"
        "call P ZelvoAds.ShowRewardedVideo 3\ncall P PlayerSelection.NextVehicle Gun\nuntil \"t*\" within 2\n"
        "until expect-active P within 0.5\nrepeat 2\nrun 1\nend\nexpect-scene-name S\nexpect-enabled P false\n"
        "expect-opacity P 0.5\nexpect-rotation P 0 _ 90\nexpect-rotation P 0 0 0 within 2\n"
        "expect-field P Animator.Walk true\nexpect-field P Player_Selection_IM.Checker 8\n"
        "expect-field P Rigidbody.constraints FreezeAll\nexpect-sound S loop\nexpect-sound S no-loop\n"
        "expect-sound S volume 0.5\nexpect-sound S plays 2\nexpect-no-event\nexpect-no-event \"e\"\n"
        "expect-no-url\nexpect-no-url \"https://a\"\nexpect-ads\nexpect-ads \"show-banner 3\" \"hide-banner\"\n"
        "kill\n");
    EXPECT_EQ(r.error(), "");
    // The 38 lines up to expect-quit and the 37 after it are counted as written. Repeat, its body
    // and end take one entry apiece, so a repeat 2 is not unrolled here.
    EXPECT_EQ(r->lines.size(), 38u + 37u);
    // Entry 52 is the second until line, the one that waits for a check instead of a log text. Its
    // check is held in inner and does not become an entry of its own, or the total above would be
    // higher.
    EXPECT_EQ(r->lines.at(52).inner.size(), 1u) << "until with a checking line keeps it";
    EXPECT_EQ(r->lines.at(52).inner.front().command, "expect-active");
}

// A command the parser accepts must be one the runner can carry out.
TEST(ScenarioParser, EveryCommandIsCarriedOut) {
    for (const ScenarioCommand& command : scenario_commands()) {
        const std::string name(command.name);
        if (command.acting) {
            // Comparing the two answers with != is an exclusive or: an acting command must belong
            // to exactly one of the two classes. A command claimed by both fails just like one
            // claimed by neither.
            EXPECT_TRUE(ScenarioActions::handles(name) != ScenarioExecution::handles(name)) << name;
            EXPECT_FALSE(ScenarioChecks::handles(name)) << name;
        } else {
            // A checking command must be known to the checks and refused by the actions, so a
            // command whose acting flag is set wrongly in the table shows up here.
            EXPECT_TRUE(ScenarioChecks::handles(name)) << name;
            EXPECT_FALSE(ScenarioActions::handles(name)) << name;
        }
    }
}

TEST(ScenarioParser, MalformedLinesNameFileLineAndFault) {
    struct Row {
        std::string text;
        const char* error;
    };
    // Several rows sit right at a limit. 2147483648 is one more than the largest 32-bit whole
    // number, 1e39 is beyond what a float holds, and 1e999 is beyond a double. When adding a row,
    // keep the text before the fault valid, since the message for the first fault is the one
    // compared.
    const Row rows[] = {
        {"run 1\nexpect-sceen Splash", "t.scn:2: unknown command 'expect-sceen'"},
        {"press", "t.scn:1: 'press' takes 1 argument (press PATH), got 0"},
        {"run 1 2", "t.scn:1: 'run' takes 1 argument (run N), got 2"},
        {"pause now", "t.scn:1: 'pause' takes 0 arguments (pause), got 1"},
        {"expect-log \"open", "t.scn:1: a text is not closed with a double quote"},
        {"expect-log \"a\\n\"", "t.scn:1: unknown escape \\n"},
        {"expect-log \"a\"b", "t.scn:1: a closing double quote must be followed by a blank"},
        {"expect-log a\"b\"", "t.scn:1: a double quote inside a word"},
        {"run -1", "t.scn:1: run: '-1' is not a frame count"},
        {"run 1.5", "t.scn:1: run: '1.5' is not a frame count"},
        {"wait -0.5", "t.scn:1: wait: '-0.5' is not a number of seconds from 0"},
        {"wait nan", "t.scn:1: wait: 'nan' is not a number of seconds"},
        {"set-store K 2147483648", "t.scn:1: set-store: '2147483648' is not a 32-bit whole number"},
        {"set-store K x", "t.scn:1: set-store: 'x' is not a 32-bit whole number"},
        {"key a", "t.scn:1: key: unknown key 'a'"},
        {"key-down ENTER", "t.scn:1: key-down: unknown key 'ENTER'"},
        {"set-var Level 3", "t.scn:1: set-var: unknown variable 'Level'"},
        {"expect-var soundsEnabled 2", "t.scn:1: expect-var: '2' is not a value for soundsEnabled"},
        {"expect-var MaxLevels 1.5", "t.scn:1: expect-var: '1.5' is not a value for MaxLevels"},
        {"expect-sound bgMusicAudioSource on", "t.scn:1: expect-sound: expected playing, stopped, loop, no-loop, volume V or plays N, got 'on'"},
        {"expect-position P x 0 0", "t.scn:1: expect-position: 'x' is not a number or _"},
        {"move P 1 _ 3", "t.scn:1: move: '_' is not a number"},
        {"press /Root", "t.scn:1: press: '/Root' is not an object path"},
        {"press A//B", "t.scn:1: press: 'A//B' is not an object path"},
        {"expect-scene \"\"", "t.scn:1: expect-scene: an empty name"},
        // the touch lines
        {"tap", "t.scn:1: 'tap' takes tap PATH|X Y; the line ends early"},
        {"tap 1", "t.scn:1: tap: '1' is a lone number: give a PATH, or X and Y"},
        {"tap x 1", "t.scn:1: 'tap' takes tap PATH|X Y; '1' is one word too many"},
        {"tap 1e39 0", "t.scn:1: tap: '1e39' is not a number"},
        {"hold", "t.scn:1: 'hold' takes hold PATH|X Y; the line ends early"},
        {"hold 5", "t.scn:1: hold: '5' is a lone number: give a PATH, or X and Y"},
        {"release A B C", "t.scn:1: 'release' takes release PATH|X Y; 'B' is one word too many"},
        {"drag Stick over 1", "t.scn:1: drag: expected 'over', got '1'"},
        {"drag A B across 1", "t.scn:1: drag: expected 'over', got 'across'"},
        {"drag 1 2 3 over 1", "t.scn:1: drag: '3' is a lone number"},
        {"drag A B over -1", "t.scn:1: drag: '-1' is not a number of seconds from 0"},
        {"drag A B over 1 2", "t.scn:1: 'drag' takes drag PATH|X Y PATH|X Y over SECONDS; '2' is one word too many"},
        {"key ENTER", "t.scn:1: key: unknown key 'ENTER' (A to Z, SPACE, ESCAPE, UP, DOWN, LEFT, RIGHT)"},
        {"rotate A 0 90", "t.scn:1: 'rotate' takes 4 arguments"},
        // the control lines
        {"wait 1e300", "t.scn:1: wait: '1e300' seconds is longer than any run (at most 1e9 seconds)"},
        {"until \"x\" in 5", "t.scn:1: until: expected 'within', got 'in'"},
        {"until \"x\" within 1e10", "t.scn:1: until: '1e10' seconds is longer than any run"},
        {"until \"x\" \"y\" within 1", "t.scn:1: until: waits for one log text or one checking line"},
        {"until press A within 1", "t.scn:1: until: waits for a log text or a checking line; 'press' acts"},
        {"until expect-scene within 1", "t.scn:1: until 'expect-scene' takes 1 argument (expect-scene NAME), got 0"},
        {"until within 1", "t.scn:1: 'until' takes"},
        {"repeat -1\nend", "t.scn:1: repeat: '-1' is not a frame count"},
        {"run 1\nrepeat 2\nrun 1", "t.scn:2: repeat without an end"},
        {"repeat 2\nend\nend", "t.scn:3: end without a repeat before it"},
        {"end 3", "t.scn:1: 'end' takes 0 arguments"},
        {"kill\nrun 1", "t.scn:2: nothing runs after kill (line 1)"},
        {"repeat 1\nkill\nend\nexpect-quit", "t.scn:4: nothing runs after kill (line 2)"},
        {"call P AudioIM.playMusic", "t.scn:1: call: AudioIM.playMusic takes 1 argument (a 32-bit whole number), got 0"},
        {"call P AudioIM.playMusik 1", "t.scn:1: call: AudioIM declares no operation 'playMusik' (it declares: playMusic"},
        {"call P Nope.x", "t.scn:1: call: no component type 'Nope' is declared (declared: Animator"},
        {"call P playMusic", "t.scn:1: call: 'playMusic' is not Component.member"},
        {"call P AudioIM.playMusic x", "t.scn:1: call: 'x' is not a 32-bit whole number"},
        {"call P AudioIM.playMusic 1 2", "t.scn:1: call: AudioIM.playMusic takes 1 argument"},
        {"call P", "t.scn:1: 'call' takes call PATH Component.operation ARGS...; the line ends early"},
        // the newer checking lines
        {"expect-field P Rigidbody.mass heavy", "t.scn:1: expect-field: 'heavy' is not a number, the kind of Rigidbody.mass"},
        {"expect-field P Rigidbody.nope 1", "t.scn:1: expect-field: Rigidbody declares no field 'nope'"},
        {"expect-field P Animator.Walk maybe", "t.scn:1: expect-field: 'maybe' is not true or false"},
        {"expect-enabled P yes", "t.scn:1: expect-enabled: expected true or false, got 'yes'"},
        {"expect-opacity P", "t.scn:1: 'expect-opacity' takes 2 arguments"},
        {"expect-rotation P 0 0", "t.scn:1: 'expect-rotation' takes"},
        {"expect-rotation P 0 0 0 within", "t.scn:1: 'expect-rotation' takes"},
        {"expect-rotation P 0 0 0 by 2", "t.scn:1: expect-rotation: expected 'within DEGREES', got 'by'"},
        {"expect-sound F volume", "t.scn:1: expect-sound: 'volume' wants a value after it"},
        {"expect-sound F plays many", "t.scn:1: expect-sound: 'many' is not a frame count"},
        {"expect-sound F loop 2", "t.scn:1: 'expect-sound' takes"},
        {"expect-no-event \"a\" \"b\"", "t.scn:1: 'expect-no-event' takes"},
        {"expect-scene-name", "t.scn:1: 'expect-scene-name' takes 1 argument"},
        // a time scale the game could not run at
        {"set-var time_scale inf", "t.scn:1: set-var: 'inf' is not a value for time_scale"},
        {"set-var time_scale nan", "t.scn:1: set-var: 'nan' is not a value for time_scale"},
        {"set-var time_scale 1e999", "t.scn:1: set-var: '1e999' is not a value for time_scale"},
        // what a message echoes of a word stays printable and short
        {std::string("\x01\x02 x", 4), "t.scn:1: unknown command '\\x01\\x02'"},
    };
    for (const Row& row : rows) {
        const auto r = parse(row.text);
        // Calling rfind with position 0 can match only at the very start, so this is a prefix
        // test. Rows may stop early, before a long list of known names or a usage text, and still
        // fix the file, the line and the fault.
        EXPECT_EQ(r.error().rfind(row.error, 0), 0u) << row.text << "\n  gave: " << r.error();
        EXPECT_FALSE(r.ok()) << row.text;
    }
}

TEST(ScenarioParser, ReadsFilesAndNamesOneThatCannotBeRead) {
    TempDir dir;
    const std::string path = (dir / "s.scn").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(path) << "run 2\n";
    const auto ok = parse_scenario_file(path);
    EXPECT_EQ(ok.error(), "");
    EXPECT_EQ(ok->file, path);
    ASSERT_EQ(ok->lines.size(), 1u);

    const std::string missing = (dir / "missing.scn").string();
    EXPECT_EQ(parse_scenario_file(missing).error(), missing + ": cannot read the scenario file");
    // A folder exists and yet has no text to read, so it gets a message of its own instead of the
    // one for a missing file.
    EXPECT_EQ(parse_scenario_file(dir.path().string()).error(), dir.path().string() + ": is a directory, not a scenario file");
}

// A `# each:` file plays once per value; the parser makes each run's lines.
TEST(ScenarioParser, EachValueGetsItsOwnRun) {
    const std::string text =
        "# each: Selected_Gun - 3 -7\n"      // line 1
        "# a comment\n"
        "#[-] set-store Probe 1\n"           // line 3
        "#[3 -7] set-store Probe 2\n"
        "run 1\n"                             // line 5
        "expect-store Selected_Gun @Selected_Gun@ # @Selected_Gun@\n"
        "#[3] expect-active Dummy@Selected_Gun@\n";
    struct Row {
        const char* value;
        std::vector<std::string> sources;
        std::vector<int> numbers;
        std::size_t prelude;
    };
    // The prelude is 2 in both rows because the set-store made from the each line counts along
    // with the guarded Probe line that follows it.
    const Row rows[] = {
        {"3",
         {"set-store Selected_Gun 3", "set-store Probe 2", "run 1", "expect-store Selected_Gun 3 # 3", "expect-active Dummy3"},
         {1, 4, 5, 6, 7},
         2},
        {"-7", {"set-store Selected_Gun -7", "set-store Probe 2", "run 1", "expect-store Selected_Gun -7 # -7"}, {1, 4, 5, 6}, 2},
    };
    for (const Row& row : rows) {
        const auto r = parse_scenario_text("t.scn", text, std::string(row.value));
        ASSERT_EQ(r.error(), "") << row.value;
        std::vector<std::string> sources;
        std::vector<int> numbers;
        // Sources and numbers are gathered into plain vectors so that one comparison covers order,
        // content and count, and a line missing from a run shows up in the printed difference.
        for (const ScenarioLine& l : r->lines) {
            sources.push_back(l.source);
            numbers.push_back(l.line);
        }
        EXPECT_EQ(sources, row.sources) << row.value;
        EXPECT_EQ(numbers, row.numbers) << row.value;
        EXPECT_EQ(r->prelude, row.prelude) << row.value;
        EXPECT_EQ(r->each_value, std::string(row.value));
    }
    // "-" leaves the key unwritten; its run's expect-store line is malformed
    // there ("-" is no value), named with the run it belongs to.
    const auto none = parse_scenario_text("t.scn", text, std::string("-"));
    EXPECT_EQ(none.error(), "t.scn:6: expect-store: '-' is not a 32-bit whole number (in the run with Selected_Gun=none)");
    // Without a value every run is checked, so the same fault is found first.
    EXPECT_EQ(parse_scenario_text("t.scn", text).error(), none.error());

    // Parsing without a value still checks the guarded line, but hands back just the key and the
    // values in their written order. To get lines to play, the text has to be parsed again with
    // one of those values.
    const auto all = parse_scenario_text("t.scn", "# each: K 1 2\n#[2] run 1\n");
    ASSERT_EQ(all.error(), "");
    ASSERT_TRUE(all->each);
    EXPECT_EQ(all->each->key, "K");
    EXPECT_EQ(all->each->values, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(all->lines.empty()) << "without a value there is no one run to play";
}

TEST(ScenarioParser, MalformedEachLinesAndGuardsAreNamed) {
    struct Row {
        const char* text;
        // The value chosen for the run, as --each would give it. An empty one has the parser check
        // the runs of the listed values.
        std::optional<std::string> value;
        const char* error;
    };
    // A fault inside a guarded line can exist in one run only, so its message ends with that run,
    // as in K=2 for the misspelt run. The last row names no line, because the fault is that the
    // file has no each line to point to.
    const Row rows[] = {
        {"# each: K\nrun 1", {}, "t.scn:1: `# each:` wants a store key and at least one value (`-` for none)"},
        {"# each: 1K 2\nrun 1", {}, "t.scn:1: `# each:` wants a store key"},
        {"# each: K x\nrun 1", {}, "t.scn:1: `# each: K` value 'x' is neither a 32-bit whole number nor `-`"},
        {"# each: K 2147483648", {}, "t.scn:1: `# each: K` value '2147483648' is neither"},
        {"# each: K 1 1", {}, "t.scn:1: `# each: K` lists 1 twice"},
        {"# each: K 1\n\n# each: K 2\nrun 1", {}, "t.scn:3: a second `# each:` line"},
        {"#[1] run 1", {}, "t.scn:1: a `#[...]` line needs a `# each:` line at the top of the file"},
        {"# each: K 1 2\n#[3] run 1", {}, "t.scn:2: `#[` lists 3, which the `# each: K` line does not"},
        {"# each: K 1 2\n#[1 2 run 1", {}, "t.scn:2: a `#[` line lacks its closing `]`"},
        {"# each: K 1 2\n#[] run 1", {}, "t.scn:2: a `#[]` line lists no value"},
        {"# each: K 1 2\n#[2] runn 1", {}, "t.scn:2: unknown command 'runn' (in the run with K=2)"},
        {"# each: K 1 2\nrun 1", std::string("3"), "t.scn:1: --each 3 is not a value of the `# each: K` line"},
        {"run 1", std::string("3"), "t.scn: --each 3: the file has no `# each:` line"},
    };
    for (const Row& row : rows) {
        const auto r = parse_scenario_text("t.scn", row.text, row.value);
        EXPECT_EQ(r.error().rfind(row.error, 0), 0u) << row.text << "\n  gave: " << r.error();
    }
}

// A `# then:` line names a .then file beside the scenario and its values;
// the file is read, its values put in and checked before the game starts.
TEST(ScenarioParser, ThenFilesAreReadWithTheirValuesBeforeTheRun) {
    TempDir dir;
    write_file(dir / "back.then", "# read back\nrun @N@\nexpect-store @KEY@ 3\n");
    write_file(dir / "left.then", "run 1\nexpect-store @KEY@ @MISSING@\n");
    write_file(dir / "nested.then", "# then: back.then N=1 KEY=K\nrun 1\n");
    write_file(dir / "bad.then", "run 1\nrunn 2\n");
    write_file(dir / "args.then", "# args: --fps 30\nrun 1\n");
    write_file(dir / "judged.then", "# stderr: found:\nrun 1\n");
    // Plain names that are links: one out of the folder, one to a file beside it.
    TempDir elsewhere;
    write_file(elsewhere / "away.then", "run 1\n");
    std::filesystem::create_symlink(elsewhere / "away.then", dir / "out.then");
    std::filesystem::create_symlink(elsewhere.path(), dir / "out");
    // A relative link target is resolved from the folder that holds the link, so this one leads to
    // back.then in the same folder.
    std::filesystem::create_symlink("back.then", dir / "beside.then");
    // No t.scn is ever written. The path serves to find the .then files beside it and to begin the
    // messages, while the text comes straight from the test.
    const std::string scn = (dir / "t.scn").string();

    const auto good = parse_scenario_text(scn, "# then: back.then N=2 KEY=Level_Stars_1\nrun 1\n");
    ASSERT_TRUE(good) << good.error();
    ASSERT_EQ(good->thens.size(), 1u);
    // With N=2 and KEY=Level_Stars_1, "run @N@" becomes "run 2" and @KEY@ becomes the store key
    // before the lines are parsed. The source therefore shows the filled-in text.
    const Scenario& back = *good->thens[0].scenario;
    EXPECT_EQ(good->thens[0].file, (dir / "back.then").string());
    ASSERT_EQ(back.lines.size(), 2u);
    EXPECT_EQ(back.lines[0].source, "run 2");
    EXPECT_EQ(back.lines[1].source, "expect-store Level_Stars_1 3");
    EXPECT_EQ(back.lines[1].line, 3);

    struct Row {
        const char* header;
        std::string error;
    };
    const std::string at = dir.path().string() + "/";
    // The file a message starts with tells where to look. A bad name or value on the then line is
    // reported against the scenario, while a fault in the text of the .then file is reported
    // against that file. A placeholder without a value names both places, since either could be
    // the one to change.
    const Row rows[] = {
        {"# then:", scn + ":1: `# then:` wants a .then file beside this one"},
        {"# then: ../back.then", scn + ":1: `# then: ../back.then`: give the plain name of a .then file"},
        {"# then: /tmp/back.then", scn + ":1: `# then: /tmp/back.then`: give the plain name"},
        {"# then: back.scn", scn + ":1: `# then: back.scn`: give the plain name"},
        {"# then: back.then N", scn + ":1: `# then: back.then`: 'N' is not KEY=VALUE"},
        {"# then: back.then 2N=1", scn + ":1: `# then: back.then`: '2N=1' is not KEY=VALUE"},
        {"# then: back.then N=1 N=2", scn + ":1: `# then: back.then` gives N twice"},
        {"# then: gone.then", scn + ":1: `# then:` " + at + "gone.then: cannot read the scenario file"},
        {"# then: left.then KEY=K", at + "left.then:2: @MISSING@ has no value on its `# then:` line (" + scn + ":1)"},
        {"# then: nested.then", at + "nested.then:1: a .then file plays once, after its run: no `# then:` in it"},
        {"# then: bad.then", at + "bad.then:2: unknown command 'runn'"},
        {"# then: args.then", at + "args.then:1: a .then file plays once, after its run: no `# args:` in it"},
        {"# then: judged.then", at + "judged.then:1: a .then file plays once, after its run: no `# stderr:` in it"},
        {"# then: out.then", scn + ":1: `# then: out.then`: it leads to " +
                                 std::filesystem::canonical(elsewhere / "away.then").string() +
                                 ", outside this scenario's folder " + std::filesystem::canonical(dir.path()).string()},
    };
    for (const Row& row : rows) {
        const auto r = parse_scenario_text(scn, std::string(row.header) + "\nrun 1\n");
        ASSERT_FALSE(r) << row.header;
        EXPECT_EQ(r.error().rfind(row.error, 0), 0u) << row.header << "\n  gave: " << r.error();
    }
    // A link to a file beside the scenario is that file.
    const auto linked = parse_scenario_text(scn, "# then: beside.then N=1 KEY=K\nrun 1\n");
    EXPECT_TRUE(linked) << linked.error();
    // The scenario's folder reached through a link is still its folder.
    write_file(elsewhere / "s.scn", "");
    // The folder is named through the link "out", while away.then really lies in the folder behind
    // it. Both sides have to be resolved before they are compared, or a file right beside its
    // scenario would count as outside.
    const auto through = parse_scenario_text((dir / "out" / "s.scn").string(), "# then: away.then\nrun 1\n");
    EXPECT_TRUE(through) << through.error();
}

// The header lines that say how a file is played and what its run must
// end with are the parser's, as `# each:` and `# then:` are.
TEST(ScenarioParser, HeaderLinesSayHowTheFileIsPlayed) {
    // Prose and blank lines do not end the header, but the first command does, so the exit line
    // after run is ignored and not reported as a second one. The blank after the hash is optional,
    // as the second args line shows.
    const auto r = parse(
        "# A comment in prose, and a blank line after it.\n"
        "\n"
        "# args: --scene Shop\n"
        "#args:   --fps 30  \n"
        "# exit: 1\n"
        "# stderr: t.scn:9: found:    two  spaces \n"
        "# stderr: second\n"
        "run 1\n"
        "# exit: 3 (a comment after the first command is not a header line)\n");
    ASSERT_EQ(r.error(), "");
    // Two args lines add up to one list in file order, and args_line keeps the number of the first
    // of them.
    EXPECT_EQ(r->header.args, (std::vector<std::string>{"--scene", "Shop", "--fps", "30"}));
    EXPECT_EQ(r->header.args_line, 3);
    EXPECT_EQ(r->header.exit, 1);
    EXPECT_EQ(r->header.exit_line, 5);
    // Blanks around the text are trimmed, but those inside it stay as written, so a message with
    // odd spacing can be matched exactly. Each text is paired with its own line number.
    EXPECT_EQ(r->header.stderr_texts,
              (std::vector<std::pair<int, std::string>>{{6, "t.scn:9: found:    two  spaces"}, {7, "second"}}));
    EXPECT_TRUE(r->header.expects_outcome());
    // The word exit without a colon right behind it is ordinary prose and must not set an
    // expectation.
    EXPECT_FALSE(parse("# exit is the word, not a header line\nrun 1\n")->header.expects_outcome());

    struct Row {
        const char* text;
        const char* error;
    };
    // Exit codes run from 0 to 255, so 256 is the first one too large. A stderr line holding
    // nothing but blanks counts as empty once it is trimmed.
    const Row rows[] = {
        {"# exit: 256\nrun 1", "t.scn:1: `# exit:` wants the exit code the run ends with, 0 to 255; got '256'"},
        {"# exit: -1\nrun 1", "t.scn:1: `# exit:` wants the exit code"},
        {"# exit:\nrun 1", "t.scn:1: `# exit:` wants the exit code"},
        {"# exit: 1\n# exit: 2\nrun 1", "t.scn:2: a second `# exit:` line; a run ends with one exit code"},
        {"# stderr:  \t\nrun 1", "t.scn:1: `# stderr:` wants the text the run must print on stderr"},
        {"# args:\nrun 1", "t.scn:1: `# args:` gives no option"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parse(row.text).error().rfind(row.error, 0), 0u) << row.text << "\n  gave: " << parse(row.text).error();
    }
}

// The game reads the header before the lines, to know how to play a file
// and what its run must end with, even when the lines are malformed.
TEST(ScenarioParser, TheHeaderAloneIsReadOfAFileWhoseLinesAreMalformed) {
    TempDir dir;
    const std::string path = (dir / "bad.scn").string();
    // The file later.then is deliberately absent and runn is no command. The header must still
    // come back, which shows that neither the lines nor the named .then file is looked at.
    write_file(path, "# exit: 2\n# each: K 1 2\n# then: later.then N=1\nrunn 1\n");
    const auto header = parse_scenario_header(path);
    ASSERT_TRUE(header) << header.error();
    EXPECT_EQ(header->header.exit, 2);
    ASSERT_TRUE(header->each);
    EXPECT_EQ(header->each->values, (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(header->thens.size(), 1u);
    // The then entry is recorded without its file being read, so this pointer is null after a
    // header-only parse and must be tested before use. A full parse fills it in.
    EXPECT_EQ(header->thens[0].scenario, nullptr);
    EXPECT_TRUE(header->lines.empty());
    // The same file fails a full parse, so the success above comes from reading less and not from
    // the file being valid.
    EXPECT_FALSE(parse_scenario_file(path));

    // Reading the header alone still reports faults in the header lines themselves, with the same
    // wording as the full parse.
    write_file(path, "# each: K\nrun 1\n");
    EXPECT_EQ(parse_scenario_header(path).error(), path + ":1: `# each:` wants a store key and at least one value (`-` for none)");
    EXPECT_EQ(parse_scenario_header((dir / "none.scn").string()).error(),
              (dir / "none.scn").string() + ": cannot read the scenario file");
}

TEST(ScenarioParser, AFileIsBoundedAndAnEndlessOneStops) {
    TempDir dir;
    const std::string big = (dir / "big.scn").string();
    {
        // The inner block closes the stream before the file is parsed; otherwise its last bytes
        // could still be in the buffer.
        std::ofstream out(big, std::ios::binary);
        const std::string line = "run 1\n";
        // Rounding the division down and adding one pass with <= always lands just above the
        // limit. For 16 MiB and 6 bytes a line that is 2796203 lines, or 16777218 bytes, 2 more
        // than the 16777216 allowed.
        for (std::size_t n = 0; n <= kMaxScenarioBytes / line.size(); ++n) out << line;
    }
    EXPECT_EQ(parse_scenario_file(big).error(), big + ": longer than 16 MiB, which no scenario file is");
    // This device never reaches an end, so the limit has to be applied while reading. Waiting for
    // the end of the file before measuring it would never return.
    EXPECT_EQ(parse_scenario_file("/dev/zero").error(), "/dev/zero: longer than 16 MiB, which no scenario file is");
}

// The fuzzers' dictionary knows every word a line starts with and every
// member a line can name, so that new lines are fuzzed as soon as they exist.
TEST(ScenarioParser, TheFuzzDictionaryHasEveryCommandAndDeclaredMember) {
    const std::string dictionary = read_file(FUNPARK_FUZZ_DICTIONARY);
    for (const ScenarioCommand& command : scenario_commands()) {
        // The opening quote and the blank before the closing one make the match exact: an entry
        // for expect-ads does not stand in for expect-ad, nor key-down for key. A new command thus
        // needs its own entry, written with that blank.
        EXPECT_NE(dictionary.find("\"" + std::string(command.name) + " \""), std::string::npos) << command.name;
    }
    for (const auto& type : game_declarations().types()) {
        for (const auto& field : type->fields) {
            // Members are looked up as "Type.member" with both quotes, so a longer name that
            // merely begins the same way does not count.
            EXPECT_NE(dictionary.find("\"" + type->name + "." + field.name + "\""), std::string::npos) << field.name;
        }
        for (const auto& operation : type->operations) {
            EXPECT_NE(dictionary.find("\"" + type->name + "." + operation.name + "\""), std::string::npos)
                << operation.name;
        }
    }
}

}  // namespace
