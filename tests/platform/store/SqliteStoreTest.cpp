/*
 * Checks what SqliteStore promises about the disk: finished writes outlive a kill, a change of
 * several keys lands whole or not at all, a refused write leaves the old values, and a file that
 * is no sound store is moved aside while a new one takes its place. Tests that kill or limit a
 * process do so in a forked child, then open the same directory in the parent to see what is
 * really stored. Tests of damage put a file in place first, open the store at the fixed time kNow,
 * and compare the moved-aside bytes and the error line with what they expect.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CountingVfs.h"
#include "KillPoints.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreError.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using namespace std::chrono_literals;

// 2026-12-23 04:15:00 UTC, so that moved-aside names are known in advance.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 4h + 15min;
// The store's file name with the time of kNow appended, so it holds only for stores opened with
// kNow.
constexpr const char* kAsideName = "store.sqlite3.corrupt-20261223T041500";

// Goes straight to SQLite and not through SqliteStore, so that a test can lay down tables and
// values the store itself would not write.
void make_database(const fs::path& file, const std::vector<std::string>& statements) {
    platform::SqliteConnection connection(file);
    for (const std::string& sql : statements) {
        connection.exec(sql);
    }
}

// Runs body in a child process and returns how the child ended, so that a
// test can kill a process at a chosen point or limit it without harm to
// the test runner. The body reports failure by returning non-zero.
int run_in_child(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The body's own codes are small numbers; 101 tells an escaped exception apart from them,
        // and an exception must not travel on into the copied test runner.
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        // Ends the child without running exit handlers or static destructors and without flushing
        // stdio buffers copied from the parent, which would print their text twice.
        _exit(code);
    }
    int status = 0;
    // The raw wait status is handed back, so callers must take it apart with WIFEXITED,
    // WIFSIGNALED and the like before reading a code or signal.
    waitpid(child, &status, 0);
    return status;
}

// The data directory is a path inside the temporary one and is not created here: open creates it,
// and a test that puts a file there first has to create it itself.
class SqliteStoreTest : public testing::Test {
protected:
    fs::path dir() const { return temp_.path() / "data"; }
    fs::path file() const { return dir() / "store.sqlite3"; }

    TempDir temp_;
};

TEST_F(SqliteStoreTest, CreatesMissingDataDirAndFile) {
    const fs::path nested = temp_.path() / "a" / "b" / "funpark";
    // Filled beforehand to show that a clean start empties the line and does not merely leave it
    // untouched.
    std::string error_line = "left over";
    auto store = SqliteStore::open(nested, &error_line);
    EXPECT_TRUE(fs::is_regular_file(nested / "store.sqlite3"));
    EXPECT_EQ(store->file(), nested / "store.sqlite3");
    EXPECT_EQ(error_line, "");
}

TEST_F(SqliteStoreTest, ValueSurvivesKillRightAfterSetReturns) {
    const int status = run_in_child([&] {
        auto store = SqliteStore::open(dir());
        for (std::int32_t value = 1; value <= 50; ++value) {
            store->set_int("Coins", value);
        }
        store->set_int("Level", 7);
        // Ends the process on the spot, with no destructor run and the store never closed. The
        // return below is reached only if the signal did not kill, and the parent's status check
        // then fails.
        raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    std::string error_line;
    auto store = SqliteStore::open(dir(), &error_line);
    // A journal left behind by a killed process is ordinary recovery and must not be reported as
    // damage.
    EXPECT_EQ(error_line, "");
    EXPECT_EQ(store->get_int("Coins"), 50);
    EXPECT_EQ(store->get_int("Level"), 7);
}

// A kill cannot show a write that was never synced (the page cache keeps
// it), so count the syncs: each write reaches its journal on the disk
// before set_int returns.
TEST_F(SqliteStoreTest, EveryWriteIsSyncedBeforeItReturns) {
    // Has to exist before the store is opened, since only connections opened during its life are
    // counted. Being declared first, it is also destroyed after the store.
    CountingVfs counting;
    auto store = SqliteStore::open(dir());
    for (std::int32_t value = 1; value <= 20; ++value) {
        // Clears the syncs of the opening and of earlier writes, so that the count below belongs
        // to this one write.
        counting.reset();
        store->set_int("Coins", value);
        EXPECT_GE(counting.syncs("-wal"), 1) << "write " << value << " was not synced";
    }
}

// A change of several keys, killed right after each write and sync it makes
// to the disk: every kill leaves the store as it was before the change or
// as it is after it, never a mix.
TEST_F(SqliteStoreTest, WriteAllIsAllOrNothingAtEveryKillPoint) {
    // The template each run is copied from. The block around its writes closes the store before
    // any copy is taken.
    const fs::path pristine = temp_.path() / "pristine";
    {
        auto store = SqliteStore::open(pristine);
        for (int i = 0; i < 40; ++i) store->set_int("Level" + std::to_string(i), i);
    }
    const platform::KeyValueStore::Entries before = SqliteStore::open(pristine)->entries();
    platform::KeyValueStore::Writes change;
    // Twenty even levels get new values, such as 1002 for Level2, one key is erased and one is
    // added, so the store holds 40 entries both before and after. A mix can therefore not be told
    // by the count alone.
    for (int i = 0; i < 40; i += 2) change["Level" + std::to_string(i)] = 1000 + i;
    change["Level1"] = std::nullopt;
    change["Prize"] = 1;
    // Lives outside the lambdas because the first one opens it and the second one writes through
    // it, which keeps the opening apart from the change being cut short.
    std::unique_ptr<SqliteStore> store;
    int saw_before = 0;
    int saw_after = 0;
    const int points = kill_points::at_every_point(
        [&] {
            // Starts again from an untouched copy, so that what one kill left behind cannot affect
            // the next.
            fs::remove_all(dir());
            fs::copy(pristine, dir());
            store = SqliteStore::open(dir());
        },
        [&] { store->write_all(change); },
        [&](int n) {
            std::string error_line;
            const platform::KeyValueStore::Entries found = SqliteStore::open(dir(), &error_line)->entries();
            EXPECT_EQ(error_line, "") << "kill point " << n;
            if (found == before) {
                ++saw_before;
            } else {
                EXPECT_EQ(found.size(), before.size()) << "kill point " << n << " left a part of the change";
                for (const auto& [key, value] : found) {
                    const auto wanted = change.find(key);
                    // A changed key must hold its new value. Level1 maps to nullopt, which equals
                    // no integer, so finding it at all fails here. A key outside the change must
                    // be one of the old levels.
                    EXPECT_TRUE(wanted != change.end() ? wanted->second == value : key.starts_with("Level"))
                        << "kill point " << n << " left a part of the change at " << key;
                }
                EXPECT_EQ(SqliteStore::open(dir())->get_int("Level1"), 0);
                ++saw_after;
            }
        });
    EXPECT_GE(points, 2) << "the change has no writes to cut short";
    // Both outcomes must turn up at least once; otherwise the test would also pass if the change
    // never landed, or if no kill came early enough to lose it.
    EXPECT_GE(saw_before, 1);
    EXPECT_GE(saw_after, 1) << "not even the kill after the last sync kept the change";
}

TEST_F(SqliteStoreTest, FailedWriteThrowsAndKeepsOldValue) {
    SqliteStore::open(dir())->set_int("Level", 4);
    // A file size limit makes every write to the journal fail, as a full
    // disk would; it is set in a child so the test runner keeps its limits.
    const int status = run_in_child([&] {
        auto store = SqliteStore::open(dir());
        // By default this signal kills the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        // Set after the store is open, so that the limit meets set_int and not the opening.
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            store->set_int("Level", 5);
            // The exit code tells the parent which check failed: 1 for no exception, 2 for a
            // message without the file's path, 3 for an old value lost in the store still open.
            return 1;
        } catch (const platform::StoreError& error) {
            if (std::string(error.what()).find(file().string()) == std::string::npos) {
                return 2;
            }
        }
        return store->get_int("Level") == 4 ? 0 : 3;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(SqliteStore::open(dir())->get_int("Level"), 4);
}

TEST_F(SqliteStoreTest, RefusedWriteAllLeavesEveryOldValue) {
    {
        auto store = SqliteStore::open(dir());
        store->set_int("Coins", 40);
        store->set_int("Gun1", 0);
    }
    const int status = run_in_child([&] {
        auto store = SqliteStore::open(dir());
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, RLIM_INFINITY};  // a soft limit, so that it can be lifted again
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::KeyValueStore::Writes change;
        // Adds 200 new keys to the two overwritten ones, so that the checks can look for traces of
        // both kinds of write.
        for (int i = 0; i < 200; ++i) change["Filler" + std::to_string(i)] = i;
        change["Coins"] = 10;
        change["Gun1"] = 1;
        try {
            store->write_all(change);
            return 1;
        } catch (const platform::StoreError&) {
        }
        // The store that refused the change is asked first, as its own reads must not show values
        // that never reached the disk.
        if (store->get_int("Coins") != 40 || store->get_int("Gun1") != 0 || store->get_int("Filler0") != 0) return 2;
        // The store goes on taking writes once the disk has room.
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        // Raising a soft limit up to the hard one needs no privilege, which is why the hard limit
        // was given as infinite above.
        setrlimit(RLIMIT_FSIZE, &none);
        store->write_all({{"Coins", 11}});
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = SqliteStore::open(dir());
    // 11 shows that the later write landed; Gun1 and Filler0 at 0 show that it did not bring parts
    // of the refused change along.
    EXPECT_EQ(store->get_int("Coins"), 11);
    EXPECT_EQ(store->get_int("Gun1"), 0);
    EXPECT_EQ(store->get_int("Filler0"), 0);
}

TEST_F(SqliteStoreTest, EmptyFileIsANewStoreNotACorruptOne) {
    fs::create_directories(dir());
    // SQLite takes a file of zero bytes for a database with nothing in it yet, so there is nothing
    // here to save.
    write_file(file(), "");
    std::string error_line;
    auto store = SqliteStore::open(dir(), &error_line, kNow);
    EXPECT_EQ(error_line, "");
    EXPECT_FALSE(fs::exists(dir() / kAsideName));
    store->set_int("Level", 2);
    EXPECT_EQ(SqliteStore::open(dir())->get_int("Level"), 2);
}

// A way to spoil the store. The function gets the path of the store's file, in a directory that
// already exists, and must leave the unreadable file there.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.name; }

class UnreadableStoreTest : public SqliteStoreTest,
                            public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideAndStoreStartsEmpty) {
    fs::create_directories(dir());
    GetParam().make(file());
    // Read before the opening, because open moves the file away from this path.
    const std::string original = read_file(file());

    std::string error_line;
    auto store = SqliteStore::open(dir(), &error_line, kNow);

    const fs::path aside = dir() / kAsideName;
    // The space after the path matters: the moved-aside path begins with the same characters, so
    // without it that path alone would satisfy the check.
    EXPECT_NE(error_line.find(file().string() + " "), std::string::npos) << error_line;
    EXPECT_NE(error_line.find(aside.string()), std::string::npos) << error_line;
    EXPECT_TRUE(read_file(aside) == original) << "moved-aside file differs from the original";
    EXPECT_EQ(store->get_int("Level"), 0);

    store->set_int("Level", 3);
    store.reset();
    // Reuses the line that holds the first start's message, so an empty result also shows that
    // open cleared it.
    auto reopened = SqliteStore::open(dir(), &error_line, kNow);
    EXPECT_EQ(error_line, "");
    EXPECT_EQ(reopened->get_int("Level"), 3);
}

// Lets SqliteStore create its own table, then adds Level0 to Level2999 directly in one statement.
// The keys are cast to BLOB because a text key would not equal the same bytes stored as a blob.
void make_large_store(const fs::path& file) {
    SqliteStore::open(file.parent_path());
    make_database(file, {"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 2999) INSERT INTO kv SELECT CAST('Level' || i AS BLOB), i "
                         "FROM n"});
    ASSERT_EQ(SqliteStore::open(file.parent_path())->get_int("Level2999"), 2999);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStoreTest,
    testing::Values(
        UnreadableCase{"Text",
                       [](const fs::path& file) {
                           std::string text;
                           for (int i = 0; i < 200; ++i) {
                               text += "Level=3, this is no database\n";
                           }
                           write_file(file, text);
                       }},
        UnreadableCase{"FewBytes", [](const fs::path& file) { write_file(file, "xyz"); }},
        UnreadableCase{"SqliteMagicThenNoise",
                       [](const fs::path& file) {
                           // The explicit length of 16 keeps the zero byte that ends the magic.
                           // With 4080 bytes of noise the file comes to 4096 bytes.
                           write_file(file, std::string("SQLite format 3\0", 16) +
                                                std::string(4080, '\x5a'));
                       }},
        UnreadableCase{"OtherProgramsDatabase",
                       [](const fs::path& file) {
                           make_database(file, {"CREATE TABLE settings (name TEXT, value TEXT)",
                                                "INSERT INTO settings VALUES ('Level', '9')"});
                       }},
        UnreadableCase{"KvTableOfOtherShape",
                       [](const fs::path& file) {
                           make_database(file, {"CREATE TABLE kv (key TEXT, value TEXT, extra)",
                                                "INSERT INTO kv VALUES ('Level', '9', 1)"});
                       }},
        UnreadableCase{"ValueNotAnInteger",
                       [](const fs::path& file) {
                           // The value column has no declared type, so SQLite keeps the text as
                           // text. The table has the right columns and only the value is wrong.
                           make_database(file, {"CREATE TABLE kv (key BLOB PRIMARY KEY, value)",
                                                "INSERT INTO kv VALUES (x'4c6576656c', 'nine')"});
                       }},
        UnreadableCase{"ValueOutOfRange",
                       [](const fs::path& file) {
                           // 2 to the power of 32 fits SQLite's 64-bit integers but not the
                           // store's 32 bits. Cut down it would read as 0, the same as a missing
                           // key, so it is the error line that shows it was noticed.
                           make_database(file, {"CREATE TABLE kv (key BLOB PRIMARY KEY, value)",
                                                "INSERT INTO kv VALUES (x'4c6576656c', 4294967296)"});
                       }},
        UnreadableCase{"DamagedPages",
                       [](const fs::path& file) {
                           make_large_store(file);
                           std::string bytes = read_file(file);
                           // Makes sure that the bytes overwritten below, 4096 to 16383, lie
                           // inside the file with more data after them. The first 4096 bytes stay
                           // intact, so the file still begins as a proper database.
                           ASSERT_GT(bytes.size(), 5u * 4096u);
                           for (std::size_t i = 4096; i < 4u * 4096u; ++i) {
                               bytes[i] = '\xa5';
                           }
                           write_file(file, bytes);
                       }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// One value that is no 32-bit integer costs that value only: the file is
// set aside as it was, every other value goes on in the new store, the odd
// key reads as never written, and the error line names it.
TEST_F(SqliteStoreTest, AValueThatIsNoIntegerIsLeftOutAndEveryOtherOneCarried) {
    fs::create_directories(dir());
    // Three sound values beside one of each odd kind: a text, an integer beyond 32 bits and a real
    // number.
    make_database(file(), {"CREATE TABLE kv (key BLOB PRIMARY KEY, value)",
                           "INSERT INTO kv VALUES (CAST('TotalEarning' AS BLOB), 640), (CAST('Gun2' AS BLOB), 1), "
                           "(CAST('Level_Stars_3' AS BLOB), 'three'), (CAST('Sound_Value' AS BLOB), 1), "
                           "(CAST('Big' AS BLOB), 4294967296), (x'ff00', 2.5)"});
    const std::string original = read_file(file());

    std::string error_line;
    auto store = SqliteStore::open(dir(), &error_line, kNow);

    const platform::KeyValueStore::Entries carried = {{"Gun2", 1}, {"Sound_Value", 1}, {"TotalEarning", 640}};
    EXPECT_EQ(store->entries(), carried);
    EXPECT_EQ(store->get_int("Level_Stars_3"), 0);
    EXPECT_TRUE(read_file(dir() / kAsideName) == original) << "moved-aside file differs from the original";
    // The whole line is compared: the odd keys with the reason for each, bytes that do not print
    // as escapes, and the count of the values carried, 3 of the 6 rows.
    EXPECT_EQ(error_line, "store " + file().string() +
                              " cannot be kept as it is (\"Level_Stars_3\" holds text, \"Big\" holds an integer beyond "
                              "32 bits, \"\\xff\\x00\" holds a real number, not 32-bit integers); moved it to " +
                              (dir() / kAsideName).string() + " and carried its 3 values into a new store");
    store->set_int("Level_Stars_3", 3);
    store.reset();
    auto reopened = SqliteStore::open(dir(), &error_line, kNow);
    EXPECT_EQ(error_line, "");
    EXPECT_EQ(reopened->get_int("TotalEarning"), 640);
    EXPECT_EQ(reopened->get_int("Level_Stars_3"), 3);
}

TEST_F(SqliteStoreTest, MovedAsideNamesGetACounterWhenTaken) {
    fs::create_directories(dir());
    // The time is fixed, so each round asks for the same name: the first gets it bare, the second
    // ends in -2 and the third in -3.
    const std::vector<std::string> expected = {kAsideName, std::string(kAsideName) + "-2",
                                               std::string(kAsideName) + "-3"};
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        // The text differs in each round, so the check below shows that this round's file, not an
        // earlier one, lies under the expected name.
        write_file(file(), "garbage " + name);
        std::string error_line;
        SqliteStore::open(dir(), &error_line, kNow);
        EXPECT_NE(error_line.find((dir() / name).string()), std::string::npos) << error_line;
        EXPECT_EQ(read_file(dir() / name), "garbage " + name);
    }
}

TEST_F(SqliteStoreTest, JournalOfUnreadableStoreGoesAsideWithIt) {
    fs::create_directories(dir());
    write_file(file(), std::string(4096, '\x11'));
    // SQLite finds a journal by the database's name, so one left here would lie beside the new
    // store as if it belonged to it.
    write_file(dir() / "store.sqlite3-wal", std::string(8192, '\x22'));
    write_file(dir() / "store.sqlite3-shm", std::string(32768, '\x33'));

    // The error line is optional, and a null pointer must not stop the file from being moved.
    auto store = SqliteStore::open(dir(), nullptr, kNow);
    EXPECT_TRUE(read_file(dir() / (std::string(kAsideName) + "-wal")) == std::string(8192, '\x22'))
        << "journal not moved aside intact";
    store->set_int("Level", 1);
    store.reset();
    EXPECT_EQ(SqliteStore::open(dir())->get_int("Level"), 1);
}

struct UnusableDirCase {
    const char* name;
    // Returns the data dir to open and the path the message must name.
    std::function<std::pair<fs::path, fs::path>(const fs::path& temp)> make;
    // True where only permission bits stand in the way, so the case proves nothing when run as
    // root.
    bool root_can_write;
};

TEST_F(SqliteStoreTest, UnusableDataDirThrowsNamingThePath) {
    const std::vector<UnusableDirCase> cases = {
        {"below a regular file",
         [](const fs::path& temp) {
             // A directory cannot be created below a regular file, whoever asks, so this case
             // holds for root too.
             write_file(temp / "file", "x");
             return std::pair{temp / "file" / "sub", temp / "file" / "sub"};
         },
         false},
        {"a regular file",
         [](const fs::path& temp) {
             write_file(temp / "plain", "x");
             return std::pair{temp / "plain", temp / "plain"};
         },
         false},
        {"read-only dir",
         [](const fs::path& temp) {
             fs::create_directories(temp / "ro");
             // The directory exists and can be entered and listed, but no store file can be
             // created in it.
             fs::permissions(temp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return std::pair{temp / "ro", temp / "ro"};
         },
         true},
    };
    for (const UnusableDirCase& unusable : cases) {
        SCOPED_TRACE(unusable.name);
        if (unusable.root_can_write && geteuid() == 0) {
            continue;  // permission bits do not stop root
        }
        const auto [data_dir, named] = unusable.make(temp_.path());
        try {
            SqliteStore::open(data_dir);
            // Records the failure and goes on, so the remaining cases still run. An exception of
            // another type is not caught here and fails the test.
            ADD_FAILURE() << "no DataDirError";
        } catch (const platform::DataDirError& error) {
            EXPECT_NE(std::string(error.what()).find(named.string()), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
