/*
 * Runs the game as a child process and judges it from outside: by its exit code or ending signal,
 * its captured output, its log file and the data dir it leaves. The tests write their scenario
 * files into a temporary dir, start the game there and compare what it wrote. Where the game must
 * be caught alive, a test holds the process, waits for a known log line and then sends a signal;
 * elsewhere the run is simply waited for. Where storage is in question, a second run on the same
 * data dir reads the values back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A final newline adds no empty line, so "a\nb\n" gives two lines, and a last line without a
// newline still counts. Empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each line is in the log, after the one before it.
void expect_lines_in_order(const std::string& log, const std::vector<std::string>& wanted) {
    const std::vector<std::string> lines = lines_of(log);
    auto from = lines.begin();
    for (const std::string& line : wanted) {
        // Compares whole lines, so spacing counts, but other lines may stand between the wanted
        // ones.
        from = std::find(from, lines.end(), line);
        // A failure here leaves this helper but not the calling test, which goes on with its next
        // statement.
        ASSERT_NE(from, lines.end()) << "missing or out of order: " << line << "\nlog:\n" << log;
        // Steps past the match, so a text wanted twice must be in the log twice.
        ++from;
    }
}

// Polls the log file until the game has written that line; false if it
// never does (a hang guard, not a measure of speed).
bool wait_for_line(const fs::path& log, const std::string& line) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The newline is part of the search, so a line the game has only half written is not taken as
    // done, nor is a longer line that merely begins with the text.
    while (read_file(log).find(line + "\n") == std::string::npos) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Finds the stores set aside by the start of their file name, whatever follows it. The order of
// the result is whatever the directory gives, so callers should rely on the count, or on there
// being just one.
std::vector<fs::path> corrupt_copies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("store.sqlite3.corrupt-", 0) == 0) out.push_back(entry.path());
    }
    return out;
}

TEST(GameProcess, FirstLaunchLogsTheSettingsAndEndsInTheMainMenu) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const fs::path log = dir / "game.log";
    // The four seconds have to outlast the splash, which asks for the menu in frame 181; at 60
    // frames a second they make 240 frames.
    const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--log", log.string(), "--seconds", "4"},
                                    dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The first word of a log line is its level, so these must be plain entries. "Main Menu
    // Start" has two spaces, which the whole-line comparison needs.
    expect_lines_in_order(read_file(log), {"plain 0", "plain Quality Integer = 0", "plain Sound Value = 0",
                                           "plain Main Menu  Start Quality_Integer0"});
    EXPECT_TRUE(fs::exists(data / "store.sqlite3"));
}

TEST(GameProcess, FrameLimitIsCountedInFrames) {
    // The splash asks for the main menu in frame 181; the menu starts in the next.
    struct Row {
        const char* frames;
        bool menu_started;
    };
    // The two rows hold the limit from both sides: a run of 181 frames ends just before the menu
    // starts, one of 182 just includes it. A limit off by one fails one of them.
    for (const Row row : {Row{"181", false}, Row{"182", true}}) {
        // A new dir for each row, so the second run cannot be judged by the first one's log or
        // store.
        TempDir dir;
        const fs::path log = dir / "game.log";
        const auto r = GameProcess::run(
            {"--headless", "--data-dir", (dir / "data").string(), "--log", log.string(), "--frames", row.frames},
            dir.path());
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const bool started = read_file(log).find("plain Main Menu  Start") != std::string::npos;
        EXPECT_EQ(started, row.menu_started) << "--frames " << row.frames;
    }
}

TEST(GameProcess, ValueWrittenSurvivesAKillRightAfter) {
    TempDir dir;
    const fs::path data = dir / "data";
    const fs::path log = dir / "game.log";
    // One value is written before any frame has run, the other after a frame and with no further
    // frame before the marker. The long last run keeps the game alive, so that the kill is what
    // ends it.
    write_file(dir / "write.scn",
          "set-store Durable_Top 4\n"
          "run 1\n"
          "set-store Durable_Mid -7\n"
          "load Marker_After_The_Write\n"  // its error line tells the test the write is done
          "run 100000000\n");
    GameProcess game({"--headless", "--data-dir", data.string(), "--log", log.string(), "--script",
                      (dir / "write.scn").string()},
                     dir.path());
    ASSERT_TRUE(wait_for_line(log, "error Scene 'Marker_After_The_Write' is not in the build list"));
    // This signal cannot be caught, so no code of the game gets to store anything on the way out.
    // What the next run reads had left the process before.
    game.send(SIGKILL);
    const auto killed = game.wait();
    // Had the game ended by itself, the read-back below would say nothing about a kill, so the
    // test stops here.
    ASSERT_EQ(killed.signal, SIGKILL);

    // A key that was never written reads as 0, so 4 and -7 cannot be mistaken for missing values.
    // The third line checks that rule itself.
    write_file(dir / "read.scn", "expect-store Durable_Top 4\nexpect-store Durable_Mid -7\nexpect-store Never_Written 0\n");
    const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--script", (dir / "read.scn").string()},
                                    dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(GameProcess, TerminateSignalQuitsAsTheWindowWould) {
    TempDir dir;
    const fs::path log = dir / "game.log";
    // No frame limit and no script, so the game runs until the signal below reaches it.
    GameProcess game({"--headless", "--data-dir", (dir / "data").string(), "--log", log.string()}, dir.path());
    // Waits until the menu has started; a signal sent during the splash would find no menu to hear
    // the quit.
    ASSERT_TRUE(wait_for_line(log, "plain Main Menu  Start Sound_Value0"));
    game.send(SIGTERM);
    const auto r = game.wait();
    // Signal 0 with exit code 0 means that the game caught the request and returned by itself,
    // where an uncaught SIGTERM would show up as the ending signal.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The main menu heard the quit and stored the settings on its way out.
    expect_lines_in_order(read_file(log), {"plain Main Menu  Start Sound_Value0", "plain Quiting Game"});
}

TEST(GameProcess, GarbageStoreIsMovedAsideAndTheGameStartsAfresh) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    std::string garbage;
    // Makes 6600 bytes of text, well over the 100-byte header of an SQLite file and without the
    // marker such a file opens with.
    for (int i = 0; i < 200; ++i) garbage += "not a store, just a line of text\n";
    write_file(data / "store.sqlite3", garbage);
    const fs::path log = dir / "game.log";
    const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--log", log.string(), "--seconds", "4"},
                                    dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;

    const auto copies = corrupt_copies(data);
    // Must stop the test when it fails, because front() below needs an element.
    ASSERT_EQ(copies.size(), 1u);
    // The old file is kept byte for byte, so whatever it held can still be looked into.
    EXPECT_EQ(read_file(copies.front()), garbage);
    const std::string text = read_file(log);
    bool named_both = false;
    for (const std::string& line : lines_of(text)) {
        // One single error line has to name both the store and the copy, so that a player can find
        // the moved file; two lines with one path each would not do.
        named_both = named_both || (line.rfind("error ", 0) == 0 &&
                                    line.find((data / "store.sqlite3").string()) != std::string::npos &&
                                    line.find(copies.front().string()) != std::string::npos);
    }
    EXPECT_TRUE(named_both) << text;
    expect_lines_in_order(text, {"plain Quality Integer = 0", "plain Sound Value = 0"});

    // The new store is a good one: the next start keeps it.
    const auto again = GameProcess::run({"--headless", "--data-dir", data.string(), "--frames", "2"}, dir.path());
    EXPECT_EQ(again.exit_code, 0) << again.err;
    // Still the one copy from the first start: a second one would mean that the fresh store was
    // rejected too.
    EXPECT_EQ(corrupt_copies(data).size(), 1u);
}

TEST(GameProcess, UnusableDataDirStopsTheGameNamingIt) {
    TempDir dir;
    write_file(dir / "a_file", "x");
    // The first path exists but is a plain file; the second lies below that file, so it cannot be
    // created.
    std::vector<fs::path> unusable = {dir / "a_file", dir / "a_file" / "data"};
    if (geteuid() != 0) {  // permissions do not hold back root
        fs::create_directory(dir / "read_only");
        // The dir can be entered and listed, but no file can be made in it.
        fs::permissions(dir / "read_only", fs::perms::owner_read | fs::perms::owner_exec);
        unusable.push_back(dir / "read_only");
    }
    for (const fs::path& data : unusable) {
        const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--frames", "1"}, dir.path());
        EXPECT_EQ(r.exit_code, 2) << data;
        // The path has to be in the message, so that the user sees which dir was refused.
        EXPECT_NE(r.err.find(data.string()), std::string::npos) << r.err;
    }
}

TEST(GameProcess, BadCommandLineExitsWithTwoAndSaysWhy) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    write_file(dir / "bad.scn", "run 1\nexpect-sceen Splash\n");
    const std::string bad = (dir / "bad.scn").string();
    write_file(dir / "long_wait.scn", "run 1\nwait 1e300\n");
    const std::string long_wait = (dir / "long_wait.scn").string();
    write_file(dir / "bad_drag.scn", "run 1\ndrag Joystick 10 20 over soon\n");
    const std::string bad_drag = (dir / "bad_drag.scn").string();
    // Allows the values 1 and 2, so that --each 9 below asks for one the file does not list.
    write_file(dir / "each.scn", "# each: Selected_Gun 1 2\nrun 1\n");
    const std::string each = (dir / "each.scn").string();
    const std::string missing = (dir / "missing.scn").string();
    // Ends after frame 3, well before the frame 50 at which the screenshot is asked for.
    write_file(dir / "quits.scn", "run 3\nquit\n");
    const std::string quits = (dir / "quits.scn").string();
    const std::string shot = (dir / "shot.png").string();
    // Window runs draw offscreen when asked by name, and only then. The
    // sanitizer build leaves out what the GL and X libraries keep at exit.
    const std::pair<std::string, std::optional<std::string>> no_leak_check = {"ASAN_OPTIONS", "detect_leaks=0"};
    const GameProcess::Environment offscreen = {{"SDL_VIDEODRIVER", "offscreen"}, no_leak_check};
    const GameProcess::Environment no_display = {
        {"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, no_leak_check};
    // A display named by its socket only: ":987" would fall back to TCP on
    // 127.0.0.1:6987 when the socket is missing, and a sandbox whose loopback
    // drops packets holds that connect for minutes.
    const GameProcess::Environment silent_display = {
        {"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", "unix:987"}, {"WAYLAND_DISPLAY", std::nullopt}, no_leak_check};
    // A row needs just a part of the message, so the rest of the wording may change. Rows without
    // an environment run with no changes to it.
    struct Row {
        std::vector<std::string> args;
        std::string says;
        GameProcess::Environment environment = {};
    };
    // The devices stand for conditions that are hard to set up with real files: /dev/full answers
    // writes with "no space left", and /dev/zero never ends, so reading it needs the size limit.
    // As for the two durations, 1e300 seconds is beyond any integer counter, while 1.6e17 lies
    // close to the edge: at 60 frames a second it makes 9.6e18 frames, just over the largest
    // signed 64-bit number, about 9.22e18.
    const Row rows[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--fps"}, "option --fps needs a value"},
        {{"--fps", "0"}, "--fps: not a frame rate"},
        {{"--frames", "ten"}, "--frames: not a frame count"},
        {{"--seconds", "-1"}, "--seconds: not a number of seconds"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--fail-service", "sound"}, "--fail-service: expected ads or analytics"},
        {{"--headless", "--data-dir", data, "--script", missing}, missing + ": cannot read the scenario file"},
        {{"--headless", "--data-dir", data, "--script", bad}, bad + ":2: unknown command 'expect-sceen'"},
        {{"--headless", "--data-dir", data, "--scene", "Nowhere", "--frames", "1"}, "no scene named 'Nowhere'"},
        // Durations that no frame count holds, and files that are no scenario.
        {{"--headless", "--data-dir", data, "--seconds", "1e300"}, "--seconds: '1e300' is longer than any run"},
        {{"--headless", "--data-dir", data, "--seconds", "1.6e17"}, "--seconds: '1.6e17' is longer than any run"},
        {{"--headless", "--data-dir", data, "--script", long_wait}, long_wait + ":2: wait: '1e300' seconds is longer"},
        {{"--headless", "--data-dir", data, "--script", "/dev/zero"}, "/dev/zero: longer than 16 MiB"},
        {{"--headless", "--data-dir", data, "--script", bad_drag}, bad_drag + ":2: drag: 'soon' is not a number of seconds"},
        {{"--headless", "--data-dir", data, "--script", each, "--each", "9"}, each + ":1: --each 9 is not a value"},
        {{"--each", "3"}, "--each needs --script FILE"},
        {{"--headless", "--record", "r.scn"}, "--record needs a window"},
        {{"--data-dir", data, "--frames", "5"}, "no display to open a window on (DISPLAY not set", no_display},
        {{"--data-dir", data, "--frames", "5"}, "no display to open a window on (DISPLAY=unix:987", silent_display},
        {{"--data-dir", data, "--screenshot", "/dev/full", "--at-frame", "5"},
         "cannot write screenshot /dev/full: no space left on device", offscreen},
        {{"--data-dir", data, "--screenshot", shot, "--at-frame", "50", "--frames", "10"},
         "--at-frame 50 comes after the run's last frame, 10"},
        {{"--data-dir", data, "--screenshot", shot, "--at-frame", "50", "--script", quits},
         "the game ended after frame 3, before --at-frame 50; no screenshot written to " + shot, offscreen},
        {{"--headless", "--data-dir", data, "--log", "/dev/full", "--frames", "5"},
         "cannot write log file /dev/full: no space left on device"},
    };
    for (const Row& row : rows) {
        // The rows share one data dir, which works because each run has ended before the next
        // begins.
        const auto r = GameProcess::run(row.args, dir.path(), row.environment);
        EXPECT_EQ(r.exit_code, 2) << row.says;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
}

// Without a display the window is tried before anything else, so the game
// says so in one line: no word about sound (never reached) nor from the
// window libraries' own searches.
TEST(GameProcess, NoDisplaySaysOneLine) {
    TempDir dir;
    // XDG_RUNTIME_DIR goes too, because a Wayland client looks there for a default socket even
    // when WAYLAND_DISPLAY is unset. The leak check is off so that its report cannot add lines to
    // the stderr counted below.
    const GameProcess::Environment nothing = {{"SDL_VIDEODRIVER", std::nullopt},
                                             {"DISPLAY", std::nullopt},
                                             {"WAYLAND_DISPLAY", std::nullopt},
                                             {"XDG_RUNTIME_DIR", std::nullopt},
                                             {"ASAN_OPTIONS", "detect_leaks=0"}};
    const auto r = GameProcess::run({"--data-dir", (dir / "data").string(), "--frames", "5"}, dir.path(), nothing);
    EXPECT_EQ(r.exit_code, 2);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before this text.
    EXPECT_EQ(r.err.rfind("funpark: no display to open a window on (DISPLAY not set", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(GameProcess, HelpListsTheOptions) {
    TempDir dir;
    const auto r = GameProcess::run({"--help"}, dir.path());
    EXPECT_EQ(r.exit_code, 0);
    for (const char* option : {"--headless", "--fps", "--data-dir", "--log", "--scene", "--frames", "--seconds",
                               "--script", "--screenshot", "--at-frame", "--fail-service"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// An expectation that fails gives 1, kept apart from the 2 that other tests here want for a run
// that could not be carried out as asked.
TEST(GameProcess, ScenarioExitCodes) {
    TempDir dir;
    // After one frame the splash is still showing, so this expectation holds and the one for Shop
    // in the next file fails.
    write_file(dir / "holds.scn", "run 1\nexpect-scene Splash\n");
    write_file(dir / "fails.scn", "run 1\nexpect-scene Shop\n");
    const std::string data = (dir / "data").string();
    EXPECT_EQ(GameProcess::run({"--headless", "--data-dir", data, "--script", (dir / "holds.scn").string()}, dir.path())
                  .exit_code,
              0);
    const auto failed =
        GameProcess::run({"--headless", "--data-dir", data, "--script", (dir / "fails.scn").string()}, dir.path());
    EXPECT_EQ(failed.exit_code, 1);
    // The message gives the file, the line and the command as written, so a failed step can be
    // found without the log.
    EXPECT_NE(failed.err.find((dir / "fails.scn").string() + ":2: expect-scene Shop"), std::string::npos) << failed.err;
}

// A log file that refuses entries ends the run where it is, with exit code
// 2: a plain headless run and the same time as a scenario stop alike.
TEST(GameProcess, ALogThatRefusesEntriesEndsHeadlessAndScriptedRunsAlike) {
    TempDir dir;
    write_file(dir / "wait.scn", "wait 30\n");
    std::vector<std::string> printed;
    // The same 30 seconds asked for in two ways, once as an option and once as a wait in a
    // scenario.
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--seconds", "30"}, std::vector<std::string>{"--script", (dir / "wait.scn").string()}}) {
        // The option's name serves as the name of the data dir, so each run starts on a store of
        // its own.
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / how.front()).string(), "--log", "/dev/full"};
        args.insert(args.end(), how.begin(), how.end());
        const auto r = GameProcess::run(args, dir.path());
        EXPECT_EQ(r.exit_code, 2) << how.front() << "\n" << r.err;
        EXPECT_NE(r.err.find("funpark: cannot write log file /dev/full: no space left on device"), std::string::npos)
            << r.err;
        printed.push_back(r.err);
    }
    // The texts must be equal to the letter, so the message may not mention the data dir or the
    // script, which differ between the two runs.
    EXPECT_EQ(printed[0], printed[1]);
    // A short output shows that the run stopped early; one that went on for 30 seconds and
    // complained at each entry would print far more.
    EXPECT_LT(lines_of(printed[0]).size(), 10u) << printed[0];
}

// `funpark --script` plays a file as its header says, as the test runner
// does: its `# args:` after the command line's, and a run that must end
// with its `# exit:` code and print its `# stderr:` texts judged by them.
TEST(GameProcess, AScriptsHeaderSaysHowItIsPlayedAndWhatItMustEndWith) {
    // The exit code here is the one the game ends with after the header has been applied, not the
    // one the scenario reached by itself. The name serves to tell the rows apart in a failure
    // message.
    struct Row {
        const char* name;
        const char* text;
        int exit;
        const char* says;
    };
    const Row rows[] = {
        {"expected_failure", "# exit: 1\n# stderr: t.scn:4: expect-scene Shop\nrun 1\nexpect-scene Shop\n", 0,
         "t.scn: the run ended as its header expects (exit code 1, every `# stderr:` text)"},
        {"expected_malformed", "# exit: 2\n# stderr: t.scn:3: unknown command 'runn'\nrunn 1\n", 0,
         "as its header expects (exit code 2"},
        {"passed_instead", "# exit: 1\nrun 1\n", 1, "t.scn:1: the run ended with exit code 0, not 1"},
        {"prose_is_no_header", "# then a comment that names no header line\nrun 1\n", 0, ""},
        {"not_printed", "# stderr: never printed\nrun 1\n", 1, "t.scn:1: the run printed no \"never printed\" on stderr"},
        {"malformed_anyway", "# exit: 1\nrunn 1\n", 2, "t.scn:1: the run ended with exit code 2, not 1"},
        {"its_options", "# args: --scene Shop\nrun 1\nexpect-scene Shop\n", 0, ""},
        {"no_files_from_a_file", "# args: --log /tmp/elsewhere.log\nrun 1\n", 2,
         "t.scn:1: `# args:` --log is not for a scenario to give (it gives --headless, --fullscreen, --fps"},
        {"bad_option_value", "# args: --fps fast\nrun 1\n", 2, "t.scn:1: `# args:` --fps: not a frame rate"},
        {"bad_exit_line", "# exit: one\nrun 1\n", 2, "t.scn:1: `# exit:` wants the exit code the run ends with"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        // The file has the same name for each row, so that the messages can be spelled out in the
        // table.
        write_file(dir / "t.scn", row.text);
        const auto r = GameProcess::run(
            {"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "t.scn").string()}, dir.path());
        EXPECT_EQ(r.exit_code, row.exit) << row.name << "\n" << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << row.name << "\n" << r.err;
    }
}

// Each `# each:` value's run is judged on its own: one that ends as the
// header expects passes, one that does not fails the whole.
TEST(GameProcess, EachValuesRunIsJudgedByTheHeader) {
    TempDir dir;
    // With the value 1 the check for 2 fails, so that run ends with 1, just as the header wants,
    // and passes. With the value 2 the check holds, the run ends with 0 instead of 1, and this
    // makes the whole fail.
    write_file(dir / "each.scn", "# each: Selected_Gun 1 2\n# exit: 1\nrun 1\nexpect-store Selected_Gun 2\n");
    const auto r = GameProcess::run(
        {"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "each.scn").string()}, dir.path());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("each.scn:2: the run ended with exit code 0, not 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the run with Selected_Gun=2 ended with exit code 1"), std::string::npos) << r.err;
    // The run that met its header must not be reported as a failure, although its own exit code
    // was 1.
    EXPECT_EQ(r.err.find("the run with Selected_Gun=1 ended"), std::string::npos) << r.err;
}

// A kill ends the game as a killed process ends: a setting changed in the
// main menu, which stores it only when paused or quit, is lost; a quit keeps it.
TEST(GameProcess, AKilledRunKeepsOnlyWhatWasStored) {
    struct Row {
        const char* end;
        int kept;
    };
    // Both rows make the same change and differ in the last command alone, so a difference in the
    // stored value comes from how the run ended.
    for (const Row row : {Row{"kill", 0}, Row{"quit", 3}}) {
        TempDir dir;
        const std::string data = (dir / "data").string();
        // The check of quality_Integer proves that the change was made in memory before the end;
        // without it a press that did nothing would look like a lost setting.
        write_file(dir / "change.scn", std::string("run 1\npress Quality_Button\npress Good\n"
                                                   "expect-var quality_Integer 3\nrun 2\n") +
                                           row.end + "\n");
        const auto changed = GameProcess::run(
            {"--headless", "--data-dir", data, "--scene", "Main_Menu_Scene", "--script", (dir / "change.scn").string()},
            dir.path());
        EXPECT_EQ(changed.exit_code, 0) << changed.err;
        // The scenario's kill is carried out by the game itself: the child still exits with code 0
        // and is not ended by a signal.
        EXPECT_EQ(changed.signal, 0);
        // Compares two yes-or-no answers: the quit line must be there for the quit row and must be
        // absent for the kill row. No --log is given, so it is looked for on stderr.
        EXPECT_EQ(changed.err.find("Quiting Game") != std::string::npos, row.kept != 0) << row.end << "\n" << changed.err;
        // A lost setting reads as 0 because the data dir was new and the key was never stored.
        write_file(dir / "check.scn", "expect-store Quality_Integer " + std::to_string(row.kept) + "\n");
        const auto checked =
            GameProcess::run({"--headless", "--data-dir", data, "--script", (dir / "check.scn").string()}, dir.path());
        EXPECT_EQ(checked.exit_code, 0) << row.end << "\n" << checked.err;
    }
}

// Without --each a `# each:` file plays every value in turn, each in a data
// dir of its own below the one given, and the worst exit code counts.
TEST(GameProcess, AnEachFilePlaysEveryValue) {
    TempDir dir;
    const fs::path data = dir / "data";
    // The dash plays the file with no value set, so the store reads 0. Lines marked with values in
    // brackets count for those values alone, and @Selected_Gun@ becomes the value being played.
    // The Shop check is marked for 5, so that run fails and the other two pass.
    write_file(dir / "each.scn",
               "# each: Selected_Gun - 2 5\n"
               "run 1\n"
               "#[-] expect-store Selected_Gun 0\n"
               "#[2 5] expect-store Selected_Gun @Selected_Gun@\n"
               "#[5] expect-scene Shop\n");
    const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--script", (dir / "each.scn").string()},
                                    dir.path());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("each.scn:5: expect-scene Shop"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the run with Selected_Gun=5 ended with exit code 1"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Selected_Gun=2 ended"), std::string::npos) << r.err;
    // The run without a value gets "none" in the name of its dir.
    for (const char* sub : {"Selected_Gun=none", "Selected_Gun=2", "Selected_Gun=5"}) {
        EXPECT_TRUE(fs::exists(data / sub / "store.sqlite3")) << sub;
    }
    // With --each 2 that value alone is played, so the failing line marked for 5 has no part in it
    // and the exit code is 0.
    const auto one = GameProcess::run(
        {"--headless", "--data-dir", (dir / "one").string(), "--script", (dir / "each.scn").string(), "--each", "2"},
        dir.path());
    EXPECT_EQ(one.exit_code, 0) << one.err;
}

// After a passing run each `# then:` file is played by the game started
// again on the same data dir: what the run stored is read back, what it
// left only in memory is gone, and a failing read-back fails the whole.
TEST(GameProcess, ThenFilesPlayOnTheGameStartedAgain) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    // STARS=2 is handed to back.then, where it replaces @STARS@. The stars go to the store and
    // MaxLevels to memory, so after the restart the first must read 2 and the second 0.
    write_file(dir / "won.scn",
               "# then: back.then STARS=2\n"
               "set-store Level_Stars_4 2\n"
               "set-var MaxLevels 7\n"
               "run 1\n");
    write_file(dir / "back.then",
               "run 1\n"
               "expect-store Level_Stars_4 @STARS@\n"
               "expect-var MaxLevels 0\n");
    const auto passed =
        GameProcess::run({"--headless", "--data-dir", data, "--script", (dir / "won.scn").string()}, dir.path());
    EXPECT_EQ(passed.exit_code, 0) << passed.err;

    // The store holds 2 but the read-back is told to expect 3, so the first run passes and the
    // second one fails.
    write_file(dir / "wrong.scn", "# then: back.then STARS=3\nset-store Level_Stars_4 2\nrun 1\n");
    const auto failed =
        GameProcess::run({"--headless", "--data-dir", data, "--script", (dir / "wrong.scn").string()}, dir.path());
    EXPECT_EQ(failed.exit_code, 1) << failed.err;
    // The message shows the command with the value filled in, 3 in place of @STARS@.
    EXPECT_NE(failed.err.find("back.then:2: expect-store Level_Stars_4 3"), std::string::npos) << failed.err;
    // Names the scenario that led to the read-back as well, since several scenarios may share one
    // such file.
    EXPECT_NE(failed.err.find("back.then (after " + (dir / "wrong.scn").string() + "): exit code 1"),
              std::string::npos)
        << failed.err;

    // A run that fails is not followed by its read-back.
    write_file(dir / "fails.scn", "# then: back.then STARS=2\nrun 1\nexpect-scene Shop\n");
    const auto first =
        GameProcess::run({"--headless", "--data-dir", data, "--script", (dir / "fails.scn").string()}, dir.path());
    EXPECT_EQ(first.exit_code, 1) << first.err;
    // The file's name must not appear at all: a read-back after a failed run would add a second
    // complaint with no meaning of its own.
    EXPECT_EQ(first.err.find("back.then"), std::string::npos) << first.err;
}

}  // namespace
