#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "app/ScenarioActions.h"
#include "app/ScenarioChecks.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioExecution.h"
#include "app/ScenarioParser.h"

namespace {

ScenarioParseResult parse(const std::string& text) { return parse_scenario_text("t.scn", text); }

TEST(ScenarioParser, SplitsWordsAndTextsAndSkipsComments) {
    const auto r = parse(
        "# a comment\n"
        "\n"
        "   press   Fail_Dialogue/Reload_Pressed   # trailing comment\n"
        "expect-text Label \"a \\\"quoted\\\" # not a comment \\\\ end\"\n"
        "expect-log \"\"\r\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.scenario.lines.size(), 3u);
    const ScenarioLine& press = r.scenario.lines[0];
    EXPECT_EQ(press.line, 3);
    EXPECT_EQ(press.command, "press");
    ASSERT_EQ(press.args.size(), 1u);
    EXPECT_EQ(press.args[0].text, "Fail_Dialogue/Reload_Pressed");
    EXPECT_EQ(press.source, "press   Fail_Dialogue/Reload_Pressed   # trailing comment");
    EXPECT_EQ(r.scenario.lines[1].args[1].text, "a \"quoted\" # not a comment \\ end");
    EXPECT_EQ(r.scenario.lines[2].args[0].text, "");
    EXPECT_EQ(r.scenario.lines[2].line, 5);
}

TEST(ScenarioParser, ByteOrderMarkIsSkipped) {
    const auto r = parse("\xEF\xBB\xBFrun 1\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.scenario.lines.at(0).command, "run");
}

TEST(ScenarioParser, TrailingStarOpensATextUnlessEscaped) {
    struct Row {
        const char* written;
        const char* text;
        bool open_ended;
    };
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
        ASSERT_EQ(r.error, "") << row.written;
        const ScenarioArg& arg = r.scenario.lines.at(0).args.at(0);
        EXPECT_EQ(arg.text, row.text) << row.written;
        EXPECT_EQ(arg.open_ended, row.open_ended) << row.written;
    }
}

TEST(ScenarioParser, PreludeIsTheSetStoreLinesAtTheTop) {
    EXPECT_EQ(parse("# c\nset-store A 1\n\nset-store \"B\" -2\nrun 1\nset-store C 3\n").scenario.prelude, 2u);
    EXPECT_EQ(parse("run 1\nset-store A 1\n").scenario.prelude, 0u);
    EXPECT_EQ(parse("set-store A 1\n").scenario.prelude, 1u);
}

TEST(ScenarioParser, AcceptsEveryCommandWithItsArguments) {
    const auto r = parse(
        "set-store K -2147483648\nset-var soundsEnabled false\nset-var time_scale 0.5\nload Shop\nrun 0\nwait 1.5\n"
        "press P\nkey Z\nkey-down SPACE\nkey-up ESCAPE\naxis -1 0.25\nteleport A B\nmove A 1 -2 3.5\npause\nresume\n"
        "expect-scene S\nexpect-not-scene S\nexpect-active P\nexpect-inactive P\nexpect-tag P Player\n"
        "expect-text P \"t\"\nexpect-fill P 0.999999344\nexpect-position P 1 _ 3\nexpect-local P _ _ _\n"
        "expect-scale P 1 1 1\nexpect-at A B\nexpect-store K 0\nexpect-var targetTime 110\n"
        "expect-sound bgMusicAudioSource stopped\nexpect-log \"x\"\nexpect-error \"x\"\nexpect-no-log \"x\"\n"
        "expect-event \"e\"\nexpect-ad \"show-banner _\"\nexpect-no-ad \"hide-banner\"\nexpect-url \"https://a\"\n"
        "quit\nexpect-quit\n");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.scenario.lines.size(), 38u);
}

// A command the parser accepts must be one the runner can carry out.
TEST(ScenarioParser, EveryCommandIsCarriedOut) {
    for (const ScenarioCommand& command : scenario_commands()) {
        const std::string name(command.name);
        if (command.acting) {
            EXPECT_TRUE(ScenarioActions::handles(name) != ScenarioExecution::handles(name)) << name;
            EXPECT_FALSE(ScenarioChecks::handles(name)) << name;
        } else {
            EXPECT_TRUE(ScenarioChecks::handles(name)) << name;
            EXPECT_FALSE(ScenarioActions::handles(name)) << name;
        }
    }
}

TEST(ScenarioParser, MalformedLinesNameFileLineAndFault) {
    struct Row {
        const char* text;
        const char* error;
    };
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
    };
    for (const Row& row : rows) {
        const auto r = parse(row.text);
        EXPECT_EQ(r.error.rfind(row.error, 0), 0u) << row.text << "\n  gave: " << r.error;
        EXPECT_TRUE(r.scenario.lines.empty()) << row.text;
    }
}

TEST(ScenarioParser, ReadsFilesAndNamesOneThatCannotBeRead) {
    TempDir dir;
    const std::string path = (dir / "s.scn").string();
    std::ofstream(path) << "run 2\n";
    const auto ok = parse_scenario_file(path);
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.scenario.file, path);
    ASSERT_EQ(ok.scenario.lines.size(), 1u);

    const std::string missing = (dir / "missing.scn").string();
    EXPECT_EQ(parse_scenario_file(missing).error, missing + ": cannot read the scenario file");
    EXPECT_EQ(parse_scenario_file(dir.path().string()).error, dir.path().string() + ": is a directory, not a scenario file");
}

}  // namespace
