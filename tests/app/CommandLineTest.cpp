/*
 * Checks how argument lists become a CommandLine, or an error whose wording is part of what is
 * tested. Accepted lists mostly go through parsed(), which reports a refusal and hands back
 * defaults; refused ones call parse_command_line() directly and compare the start of the message.
 * The tables run many cases through one loop, with an argument or the error printed on failure to
 * tell the rows apart. The help text is held against the README, so the two must be edited
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/CommandLine.h"

namespace {

// --help says what the README says: its text stands there, line for line,
// in the one fenced block under "Command line".
TEST(CommandLine, TheHelpIsTheReadmesCommandLineBlock) {
    const std::string readme = read_file(FUNPARK_README);
    ASSERT_FALSE(readme.empty());
    const std::size_t section = readme.find("## Command line");
    ASSERT_NE(section, std::string::npos);
    const std::size_t open = readme.find("```\n", section);
    ASSERT_NE(open, std::string::npos);
    // Searching from open + 4, past the fence's three backticks and its newline, keeps this from
    // finding the opening fence again. The same 4 comes off the length below, so the compared text
    // runs from the block's first character through its last newline.
    const std::size_t close = readme.find("```", open + 4);
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(readme.substr(open + 4, close - open - 4), command_line_usage());
    // And it says that a window keeps the pace of --fps too.
    EXPECT_NE(std::string(command_line_usage()).find("the pace a window keeps"), std::string::npos);
}

// The EXPECT records a refusal without leaving the function, which ASSERT could not do here as it
// needs a void return. The caller then goes on with a default CommandLine, so its own checks may
// fail as well.
CommandLine parsed(const std::vector<std::string>& args) {
    const auto options = parse_command_line(args);
    EXPECT_TRUE(options.ok()) << options.error();
    return options ? *options : CommandLine{};
}

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine o = parsed({"--headless", "--fps", "30", "--data-dir", "/tmp/d", "--log", "l.txt", "--scene",
                                  "Shop", "--script", "s.scn", "--fail-service", "ads", "--fail-service", "analytics"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.data_dir, "/tmp/d");
    EXPECT_EQ(o.log_file, "l.txt");
    EXPECT_EQ(o.scene, "Shop");
    EXPECT_EQ(o.script, "s.scn");
    EXPECT_TRUE(o.fail_ads);
    EXPECT_TRUE(o.fail_analytics);
    // Without --frames or --seconds there is no limit at all, which differs from a limit of 0.
    EXPECT_FALSE(o.frame_limit());
    EXPECT_FALSE(o.each);
    EXPECT_FALSE(o.state_hash);

    // A lone "-" counts as the value of --each, not as another option, and 1e9 seconds is the
    // longest run still accepted.
    const CommandLine more = parsed({"--script", "s.scn", "--each", "-", "--state-hash", "--seconds", "1e9"});
    EXPECT_EQ(more.each, std::string("-"));
    EXPECT_TRUE(more.state_hash);
    EXPECT_EQ(parsed({"--record", "r.scn"}).record, "r.scn");
}

TEST(CommandLine, RefusesWhatNoRunCanDo) {
    struct Row {
        std::vector<std::string> args;
        const char* says;
    };
    // Each text is only the start of the expected message, so a row may stop early, as the second
    // does. Infinity is refused as not a number of seconds, apart from finite values that are too
    // long.
    const Row rows[] = {
        {{"--seconds", "1e300"}, "--seconds: '1e300' is longer than any run (at most 1e9 seconds)"},
        {{"--seconds", "1.6e17"}, "--seconds: '1.6e17' is longer than any run"},
        {{"--seconds", "inf"}, "--seconds: not a number of seconds: 'inf'"},
        {{"--each", "3"}, "--each needs --script FILE"},
        {{"--record", "r.scn", "--headless"}, "--record needs a window"},
        {{"--record", "r.scn", "--script", "s.scn"}, "--record writes what a player does"},
    };
    for (const Row& row : rows) {
        const auto options = parse_command_line(row.args);
        ASSERT_FALSE(options.ok()) << row.args.front();
        // rfind with position 0 can match only at the very start, so this tests a prefix.
        EXPECT_EQ(options.error().rfind(row.says, 0), 0u) << options.error();
    }
}

// A scenario's `# args:` come after the command line's and give only what
// shapes its run: nothing that names a file, a dir or another run.
TEST(CommandLine, AScenarioGivesOnlyOptionsThatShapeItsRun) {
    const auto both = parse_command_line({"--headless", "--script", "s.scn", "--scene", "Shop", "--fps", "20"},
                                         {"--scene", "SpinWheel", "--fail-service", "ads", "--size", "800x600"});
    ASSERT_TRUE(both.ok()) << both.error();
    // Where both lists give an option the scenario's wins, SpinWheel over Shop; --fps and
    // --script, given once, keep the command line's values.
    EXPECT_EQ(both->scene, "SpinWheel");
    EXPECT_EQ(both->fps, 20);
    EXPECT_TRUE(both->fail_ads);
    EXPECT_EQ(both->width, 800);
    EXPECT_EQ(both->script, "s.scn");

    struct Row {
        std::vector<std::string> from_file;
        std::string says;
    };
    std::vector<Row> rows;
    // Options are grouped by the value they take: a path here, a number next, then flags that
    // stand alone.
    for (const char* option : {"--data-dir", "--log", "--script", "--record", "--screenshot"}) {
        rows.push_back({{option, "/tmp/x"}, std::string("`# args:` ") + option + " is not for a scenario to give"});
    }
    for (const char* option : {"--each", "--at-frame"}) {
        rows.push_back({{option, "1"}, std::string("`# args:` ") + option + " is not for a scenario to give"});
    }
    for (const char* option : {"--state-hash", "--help", "-h"}) {
        rows.push_back({{option}, std::string("`# args:` ") + option + " is not for a scenario to give"});
    }
    rows.push_back({{"--fps", "0"}, "`# args:` --fps: not a frame rate from 1 to 1000: '0'"});
    rows.push_back({{"--scene"}, "`# args:` option --scene needs a value"});
    rows.push_back({{"--bogus"}, "`# args:` unknown option '--bogus'"});
    // Neither list is wrong by itself: --seconds here meets the --frames 5 that the loop below
    // puts on every command line. The message therefore lacks the `# args:` prefix that marks an
    // error in the scenario's own options.
    rows.push_back({{"--seconds", "2"}, "give --frames or --seconds, not both"});
    for (const Row& row : rows) {
        const auto options = parse_command_line({"--script", "s.scn", "--frames", "5"}, row.from_file);
        ASSERT_FALSE(options.ok()) << row.from_file.front();
        EXPECT_EQ(options.error().rfind(row.says, 0), 0u) << options.error();
    }
}

TEST(CommandLine, FrameLimitFromFramesOrSecondsAtTheFrameRate) {
    struct Row {
        std::vector<std::string> args;
        long long frames;
    };
    // With no --fps the rate is 60, so 4 seconds make 240 frames. The product is rounded to the
    // nearest frame: 0.0083 * 60 = 0.498 gives 0 and 0.0084 * 60 = 0.504 gives 1. --fps counts
    // whether it stands before or after --seconds.
    const Row rows[] = {
        {{"--frames", "181"}, 181},
        {{"--frames", "0"}, 0},
        {{"--seconds", "4"}, 240},
        {{"--seconds", "4", "--fps", "30"}, 120},
        {{"--fps", "30", "--seconds", "0.5"}, 15},
        {{"--seconds", "0.0083"}, 0},  // rounded, as a scenario's wait
        {{"--seconds", "0.0084"}, 1},
    };
    for (const Row& row : rows) {
        const auto limit = parsed(row.args).frame_limit();
        // Tests that a limit is present, not that it is nonzero, so the --frames 0 row passes
        // here.
        ASSERT_TRUE(limit) << row.args.front();
        EXPECT_EQ(*limit, row.frames) << row.args[1];
    }
}

TEST(CommandLine, ScreenshotNeedsAFrameAndAWindow) {
    // --screenshot and --at-frame are each refused alone, and even the pair is refused with
    // --headless.
    EXPECT_FALSE(parse_command_line({"--screenshot", "a.png"}).ok());
    EXPECT_FALSE(parse_command_line({"--at-frame", "3"}).ok());
    EXPECT_FALSE(parse_command_line({"--headless", "--screenshot", "a.png", "--at-frame", "3"}).ok());
    EXPECT_TRUE(parse_command_line({"--screenshot", "a.png", "--at-frame", "3"}).ok());
}

}  // namespace
