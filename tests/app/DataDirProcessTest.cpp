// The real game against what a hostile world leaves in its data dir: every
// file found there, two games starting at once, kills at any moment, a full
// disk. Each start gets kStartPatience; a start that takes longer has hung.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "DamagedFiles.h"
#include "GameProcess.h"
#include "SmallDisk.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kStartPatience = 20s;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> error_lines(const std::string& log) {
    std::vector<std::string> errors;
    for (const std::string& line : lines_of(log)) {
        if (line.rfind("error ", 0) == 0) errors.push_back(line);
    }
    return errors;
}

// Events of that name in the analytics file.
long long events_named(const fs::path& data_dir, const std::string& name) {
    platform::SqliteConnection connection(data_dir / "analytics.sqlite3");
    auto count = connection.prepare("SELECT count(*) FROM events WHERE name = ?1");
    count.bind_text(1, name);
    return count.step() ? count.column_int64(0) : -1;
}

// In the main menu: one stored value and one analytics event.
const char* kPlayAndStore =
    "set-store Damage_Survivor 7\n"
    "run 1\n"
    "press Quit_Button\n"
    "expect-event \"level_started_MainMenu__Exit\"\n";
const char* kExitEvent = "level_started_MainMenu__Exit";

std::vector<std::string> play_and_store(const fs::path& data, const fs::path& log, const fs::path& script) {
    return {"--headless", "--data-dir", data.string(), "--log", log.string(), "--scene", "Main_Menu_Scene",
            "--script", script.string()};
}

class FoundFileInTheGame : public testing::TestWithParam<std::tuple<DataFile, std::size_t>> {
protected:
    DataFile kind() const { return std::get<0>(GetParam()); }
    const FoundFile& found() const { return found_files()[std::get<1>(GetParam())]; }
};

TEST_P(FoundFileInTheGame, TheGameStartsPlaysAndStores) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    found().make(data, kind());
    const fs::path file = data / file_name(kind());
    const auto before = fingerprint_with_journals(file);
    write_file(dir / "play.scn", kPlayAndStore);
    const fs::path log = dir / "game.log";

    const auto played = GameProcess::run(play_and_store(data, log, dir / "play.scn"), dir.path(), {}, kStartPatience);
    ASSERT_FALSE(played.timed_out) << "the start hung";
    EXPECT_EQ(played.exit_code, 0) << played.err;

    const std::vector<fs::path> copies = moved_aside_copies(file);
    const std::vector<std::string> errors = error_lines(read_file(log));
    switch (found().outcome) {
    case Outcome::MovedAside:
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(fingerprint_with_journals(copies.front()) == before) << "what was moved aside is not what was found";
        ASSERT_EQ(errors.size(), 1u) << read_file(log);
        EXPECT_NE(errors.front().find(file.string() + " "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(copies.front().string()), std::string::npos) << errors.front();
        break;
    case Outcome::JournalSetAside:
        EXPECT_TRUE(copies.empty());
        ASSERT_EQ(errors.size(), 1u) << read_file(log);
        EXPECT_NE(errors.front().find(file.string() + ": its " + found().odd_journal), std::string::npos)
            << errors.front();
        break;
    case Outcome::Kept:
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(errors.empty()) << read_file(log);
        break;
    }
    // What was kept, or carried into the new file.
    EXPECT_EQ(rows_readable(file, kind()), found().rows_kept);

    write_file(dir / "check.scn", "expect-store Damage_Survivor 7\n");
    const fs::path check_log = dir / "check.log";
    const auto checked =
        GameProcess::run({"--headless", "--data-dir", data.string(), "--log", check_log.string(), "--script",
                          (dir / "check.scn").string()},
                         dir.path(), {}, kStartPatience);
    ASSERT_FALSE(checked.timed_out) << "the next start hung";
    EXPECT_EQ(checked.exit_code, 0) << checked.err;
    EXPECT_TRUE(error_lines(read_file(check_log)).empty()) << read_file(check_log);
    EXPECT_EQ(events_named(data, kExitEvent), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, FoundFileInTheGame,
                         testing::Combine(testing::Values(DataFile::Store, DataFile::Analytics),
                                          testing::Range<std::size_t>(0, found_files().size())),
                         [](const testing::TestParamInfo<FoundFileInTheGame::ParamType>& info) {
                             return found_file_test_name(std::get<0>(info.param), std::get<1>(info.param));
                         });

// Two games on one data dir at the same moment, fresh or with data in it:
// both start, both store, and what was there stays.
TEST(PairedStarts, EveryStartSucceedsAndNothingIsLost) {
    constexpr int kPairs = 50;  // of each kind: 100 paired starts
    constexpr int kRowsBefore = 50;
    TempDir dir;
    for (const bool existing : {false, true}) {
        for (int pair = 0; pair < kPairs; ++pair) {
            SCOPED_TRACE((existing ? "existing data dir, pair " : "fresh data dir, pair ") + std::to_string(pair));
            const fs::path data = dir / ((existing ? "existing-" : "fresh-") + std::to_string(pair));
            if (existing) {
                make_real_file(data, DataFile::Store, kRowsBefore);
                make_real_file(data, DataFile::Analytics, kRowsBefore);
            }
            std::vector<std::unique_ptr<GameProcess>> games;
            for (const char* side : {"A", "B"}) {
                const fs::path script = dir / (std::string(side) + ".scn");
                if (pair == 0) {
                    write_file(script, std::string("set-store Paired_") + side + " 1\nrun 1\npress Quit_Button\n");
                }
                const fs::path out = dir / side;
                fs::create_directories(out);
                games.push_back(std::make_unique<GameProcess>(
                    std::vector<std::string>{"--headless", "--data-dir", data.string(), "--scene", "Main_Menu_Scene",
                                             "--script", script.string()},
                    out));
            }
            for (auto& game : games) {
                const auto r = game->wait(kStartPatience);
                ASSERT_FALSE(r.timed_out) << "a start hung";
                ASSERT_EQ(r.exit_code, 0) << r.err;
                ASSERT_EQ(r.err.find("error: "), std::string::npos) << r.err;
            }
            auto store = platform::SqliteStore::open(data);
            EXPECT_EQ(store->get_int("Paired_A"), 1);
            EXPECT_EQ(store->get_int("Paired_B"), 1);
            store.reset();
            EXPECT_EQ(events_named(data, kExitEvent), 2);
            if (existing) {
                EXPECT_EQ(rows_readable(data / "store.sqlite3", DataFile::Store), kRowsBefore);
                EXPECT_EQ(rows_readable(data / "analytics.sqlite3", DataFile::Analytics), kRowsBefore);
            }
            EXPECT_TRUE(moved_aside_copies(data / "store.sqlite3").empty());
            EXPECT_TRUE(moved_aside_copies(data / "analytics.sqlite3").empty());
            if (HasFailure()) return;
        }
    }
}

int kills_asked(int default_count) {
    const char* asked = std::getenv("FUNPARK_KILLS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : default_count;
}

// The highest n of the lines "error Scene 'Ack_<n>' is not in the build
// list" that reached the log file: every write before that line was
// acknowledged.
int last_acknowledged(const fs::path& log) {
    int last = 0;
    const std::string prefix = "error Scene 'Ack_";
    for (const std::string& line : lines_of(read_file(log))) {
        if (line.rfind(prefix, 0) == 0 && line.ends_with("' is not in the build list")) {
            last = std::max(last, std::atoi(line.c_str() + prefix.size()));
        }
    }
    return last;
}

// A run killed at a random moment, start-up included, again and again on
// one data dir: every write acknowledged before a kill reads back after it,
// in every later run, and no start takes the store for damage. Each run
// writes a key of its own, so a later start that lost an earlier run's
// writes shows up too. The suite kills 50 times; FUNPARK_KILLS asks for
// more (scripts/kill-test).
TEST(KillLoop, EveryAcknowledgedWriteSurvivesEveryKill) {
    constexpr int kWritesPerRun = 300;
    const int kills = kills_asked(50);
    TempDir dir;
    const fs::path data = dir / "data";
    std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // A fifth of the kills fall in the start-up, the others after a
    // random number of acknowledged writes.
    std::uniform_int_distribution<int> moment(-60, 300);
    std::vector<int> acknowledged;
    long long writes_acknowledged = 0;
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::string script;
        for (int i = 1; i <= kWritesPerRun; ++i) {
            script += "set-store Killed_Run_" + std::to_string(run) + " " + std::to_string(i) + "\n";
            script += "load Ack_" + std::to_string(i) + "\n";
            script += "run 1\n";
        }
        script += "run 100000000\n";
        write_file(dir / "writes.scn", script);
        const fs::path log = dir / "game.log";
        fs::remove(log);  // a run killed before it opens its log acknowledged nothing
        {
            GameProcess game({"--headless", "--data-dir", data.string(), "--log", log.string(), "--script",
                              (dir / "writes.scn").string()},
                             dir.path());
            const int at = moment(random);
            if (at <= 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(-at * 500));
            } else {
                const auto give_up = std::chrono::steady_clock::now() + kStartPatience;
                while (last_acknowledged(log) < at && std::chrono::steady_clock::now() < give_up) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            }
            game.send(SIGKILL);
            const auto killed = game.wait(kStartPatience);
            ASSERT_FALSE(killed.timed_out);
            ASSERT_EQ(killed.signal, SIGKILL) << "the run ended before its kill: " << killed.err;
        }
        acknowledged.push_back(last_acknowledged(log));
        writes_acknowledged += acknowledged.back();

        // Read a copy, so that the next run starts on the files as the kill left them.
        const fs::path copy = dir / "copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        if (fs::exists(data)) {
            for (const auto& entry : fs::directory_iterator(data)) {
                fs::copy_file(entry.path(), copy / entry.path().filename());
            }
        }
        std::string error_line;
        auto store = platform::SqliteStore::open(copy, &error_line);
        ASSERT_EQ(error_line, "");
        for (int earlier = 0; earlier <= run; ++earlier) {
            const int found = store->get_int("Killed_Run_" + std::to_string(earlier));
            ASSERT_GE(found, acknowledged[static_cast<std::size_t>(earlier)]) << "lost writes of run " << earlier;
            ASSERT_LE(found, kWritesPerRun);
        }
        if (fs::exists(data)) {
            ASSERT_TRUE(moved_aside_copies(data / "store.sqlite3").empty());
        }
    }
    std::cout << "[ figures  ] " << kills << " kills, " << writes_acknowledged
              << " acknowledged writes, none lost\n";
}

// A disk with no room left at start: the game says so in those words.
TEST(FullDisk, AtStartTheGameSaysThereIsNoSpaceLeft) {
    TempDir dir;
    SmallDisk disk(dir / "disk", 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    disk.fill();
    const fs::path data = disk.path() / "data";
    const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--frames", "1"}, dir.path(), {},
                                    kStartPatience);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("no space left on device"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(data.string()), std::string::npos) << r.err;

    // Room again: the next start plays.
    disk.free_space();
    const auto again = GameProcess::run({"--headless", "--data-dir", data.string(), "--frames", "1"}, dir.path(), {},
                                        kStartPatience);
    EXPECT_EQ(again.exit_code, 0) << again.err;
}

}  // namespace
