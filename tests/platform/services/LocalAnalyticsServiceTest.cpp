/*
 * Runs LocalAnalyticsService against real SQLite files and compares the rows, read back through a
 * second connection, with the events recorded. Events are queued for a writer thread, so a test
 * flushes or destroys the service before it reads the file; the kill test instead reads whatever
 * was committed by then. The cases go from plain writing, through start-up on unusable files and
 * paths, to disks that refuse writes, a killed process and reading events back by name. Cases that
 * loop over several set-ups give each its own directory, so rows of one never appear in another.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <random>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SmallDisk.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/ServiceError.h"
#include "platform/store/SqliteConnection.h"

namespace {

namespace fs = std::filesystem;

// SIGKILL cannot be caught, so the child gets no chance to flush or run destructors. Waiting for
// it means that it no longer writes to its database or to shared memory when this returns.
void kill_and_wait(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

using platform::LocalAnalyticsService;
using namespace std::chrono_literals;

// A fixed time handed to the service, so that file names and event times that depend on it can be
// compared exactly.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 4h + 15min;

struct Row {
    std::int64_t id;
    std::string name;
    std::string recorded_at;
};

// Opens a connection of its own, so it sees only what has been committed. Sorting by id gives the
// order of writing, as the burst test checks that ids grow from row to row.
std::vector<Row> read_rows(const fs::path& file) {
    platform::SqliteConnection connection(file);
    auto select = connection.prepare("SELECT id, name, recorded_at FROM events ORDER BY id");
    std::vector<Row> rows;
    while (select.step()) {
        // SQLite keeps a column's memory only until the next step, so the text is copied into
        // strings here.
        rows.push_back({select.column_int64(0), std::string(select.column_bytes(1)),
                        std::string(select.column_bytes(2))});
    }
    return rows;
}

std::vector<std::string> names_of(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const Row& row : rows) {
        names.push_back(row.name);
    }
    return names;
}

class LocalAnalyticsServiceTest : public testing::Test {
protected:
    // Nothing in the fixture creates this directory: the service has to make it on its first
    // start.
    fs::path dir() const { return temp_.path() / "data"; }
    fs::path file() const { return dir() / "analytics.sqlite3"; }

    TempDir temp_;
};

// Both ways of finishing, an explicit flush and plain destruction, must leave all the events in
// the file, in the order recorded.
TEST_F(LocalAnalyticsServiceTest, BurstIsWrittenCompletelyAndInOrder) {
    constexpr int kEvents = 100000;
    struct Ending {
        const char* name;
        // Takes the pointer itself by reference, so that an ending can destroy the service and
        // leave it null.
        std::function<void(std::unique_ptr<LocalAnalyticsService>&)> finish;
    };
    const Ending endings[] = {
        {"flush", [](auto& service) { service->flush(); }},
        {"destroy without flush", [](auto& service) { service.reset(); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const fs::path data_dir = temp_.path() / ending.name;
        auto service = std::make_unique<LocalAnalyticsService>(data_dir);
        for (int i = 0; i < kEvents; ++i) {
            service->record("event-" + std::to_string(i));
        }
        ending.finish(service);

        const std::vector<Row> rows = read_rows(data_dir / "analytics.sqlite3");
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kEvents));
        for (int i = 0; i < kEvents; ++i) {
            ASSERT_EQ(rows[i].name, "event-" + std::to_string(i)) << "row " << i;
            // Ids must grow strictly but need not be consecutive.
            if (i > 0) {
                ASSERT_GT(rows[i].id, rows[i - 1].id) << "row " << i;
            }
        }
        // After the "destroy" ending there is no service left to ask, so the check is made only
        // for "flush".
        EXPECT_EQ(service ? service->write_error() : "", "");
    }
}

// Rows of different threads may mix freely; only the order within one thread is fixed. Leaving the
// inner block destroys the service, which writes the rest of the queue before the file is read.
TEST_F(LocalAnalyticsServiceTest, EventsFromSeveralThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    {
        LocalAnalyticsService service(dir());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&service, t] {
                for (int i = 0; i < kPerThread; ++i) {
                    service.record(std::to_string(t) + ":" + std::to_string(i));
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    // Holds, for each thread, the number its next row must carry. Rows "2:0", "0:0", "2:1" would
    // leave it at {1, 0, 2, 0}; a missing, repeated or swapped event breaks the match.
    std::vector<int> next(kThreads, 0);
    const std::vector<Row> rows = read_rows(file());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kThreads * kPerThread));
    for (const Row& row : rows) {
        // One digit is enough to name the thread as long as kThreads is at most 10.
        const int thread = row.name[0] - '0';
        ASSERT_EQ(row.name, std::to_string(thread) + ":" + std::to_string(next[thread]));
        ++next[thread];
    }
}

// "2026-12-23T04:15:00.123Z" back to a time point.
std::chrono::system_clock::time_point parse_utc(const std::string& text) {
    std::tm parts{};
    int millis = -1;
    char zone = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &parts.tm_year,
                                   &parts.tm_mon, &parts.tm_mday, &parts.tm_hour, &parts.tm_min,
                                   &parts.tm_sec, &millis, &zone);
    // sscanf accepts shorter numbers and ignores what follows the last field, so the length is
    // checked too: ".5Z" would otherwise pass as 5 milliseconds. The full form has 24 characters.
    if (fields != 8 || zone != 'Z' || text.size() != 24) {
        ADD_FAILURE() << "not a UTC millisecond time: " << text;
        return {};
    }
    // std::tm counts years from 1900 and months from 0, so 2026 becomes 126 and month 12 becomes
    // 11. timegm then takes the fields as UTC, where mktime would apply the machine's time zone.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return std::chrono::system_clock::from_time_t(timegm(&parts)) +
           std::chrono::milliseconds(millis);
}

TEST_F(LocalAnalyticsServiceTest, RowsCarryTheWallClockTimeOfRecord) {
    LocalAnalyticsService service(dir());
    // Rounded down because the rows hold whole milliseconds: an event stored as .123 would
    // otherwise seem earlier than a start taken at .1234. The later bound needs no rounding.
    const auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    service.record("Level_Started");
    service.record("Level_Won");
    const auto after = std::chrono::system_clock::now();
    service.flush();

    const std::vector<Row> rows = read_rows(file());
    ASSERT_EQ(names_of(rows), (std::vector<std::string>{"Level_Started", "Level_Won"}));
    for (const Row& row : rows) {
        const auto at = parse_utc(row.recorded_at);
        EXPECT_GE(at, before) << row.recorded_at;
        EXPECT_LE(at, after) << row.recorded_at;
    }
    // Both events may fall in the same millisecond, so equal times are allowed.
    EXPECT_LE(parse_utc(rows[0].recorded_at), parse_utc(rows[1].recorded_at));
}

// Each service is destroyed at the end of its block, so "a" and "b" are in the file before the
// second one opens it.
TEST_F(LocalAnalyticsServiceTest, NextRunAppendsAfterEarlierEvents) {
    {
        LocalAnalyticsService first(dir());
        first.record("a");
        first.record("b");
    }
    {
        LocalAnalyticsService second(dir());
        second.record("c");
    }
    EXPECT_EQ(names_of(read_rows(file())), (std::vector<std::string>{"a", "b", "c"}));
}

// The second constructor argument switches the failure on. Each record must throw, even for an
// empty name, and flush must still return with nothing queued. The events table exists all the
// same, since read_rows selects from it.
TEST_F(LocalAnalyticsServiceTest, InjectedFailureThrowsOnEveryRecordAndWritesNothing) {
    {
        LocalAnalyticsService service(dir(), true);
        for (const char* name : {"Level_Started", "", "Level_Won"}) {
            try {
                service.record(name);
                // Reached only when record returns without throwing.
                ADD_FAILURE() << "no ServiceError for \"" << name << "\"";
            } catch (const platform::ServiceError& error) {
                EXPECT_STREQ(error.what(), "analytics failure injected");
            }
        }
        service.flush();
    }
    EXPECT_TRUE(read_rows(file()).empty());
}

struct UnreadableCase {
    const char* name;
    // Puts a file the service cannot use at the given path; the directory must already exist.
    std::function<void(const fs::path&)> make;
};

TEST_F(LocalAnalyticsServiceTest, UnreadableFileIsMovedAsideAndANewLogStarted) {
    const UnreadableCase cases[] = {
        {"text", [](const fs::path& file) { write_file(file, "not a database at all\n"); }},
        {"other program's database",
         [](const fs::path& file) {
             // A valid database whose events table lacks the expected columns. The temporary
             // connection closes at the end of the statement, so the file is complete before its
             // bytes are read for the comparison.
             platform::SqliteConnection(file).exec("CREATE TABLE events (what TEXT)");
         }},
    };
    for (const UnreadableCase& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        const fs::path data_dir = temp_.path() / unreadable.name;
        const fs::path log_file = data_dir / "analytics.sqlite3";
        fs::create_directories(data_dir);
        unreadable.make(log_file);
        // Taken before the service starts, to show later that moving the file aside left its bytes
        // unchanged.
        const std::string original = read_file(log_file);
        // The suffix comes from the kNow passed to the constructor: 4 hours and 15 minutes into
        // the day give T041500.
        const fs::path aside = data_dir / "analytics.sqlite3.corrupt-20261223T041500";
        {
            LocalAnalyticsService service(data_dir, false, kNow);
            const std::string& line = service.startup_error();
            EXPECT_NE(line.find(log_file.string() + " "), std::string::npos) << line;
            EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
            service.record("after");
        }
        EXPECT_TRUE(read_file(aside) == original) << "moved-aside file differs";
        // The new log takes the usual path and holds nothing but the event recorded after the
        // move.
        EXPECT_EQ(names_of(read_rows(log_file)), std::vector<std::string>{"after"});
    }
}

TEST_F(LocalAnalyticsServiceTest, HealthyFileGivesNoStartupError) {
    // The temporary service is destroyed at the end of this statement, so its event is written and
    // the file closed before the next one opens it.
    LocalAnalyticsService(dir()).record("x");
    LocalAnalyticsService again(dir());
    EXPECT_EQ(again.startup_error(), "");
}

// A directory cannot be made below a regular file, not even by root, so the constructor has to
// fail whoever runs the test.
TEST_F(LocalAnalyticsServiceTest, UnusableDataDirThrowsNamingThePath) {
    write_file(temp_.path() / "file", "x");
    const fs::path bad = temp_.path() / "file" / "sub";
    try {
        LocalAnalyticsService service(bad);
        ADD_FAILURE() << "no ServiceError";
    } catch (const platform::ServiceError& error) {
        EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
    }
}

// Held off by another connection's write lock, the writer finds a long
// queue when it may go on; it still commits at most a share of it at a time.
TEST_F(LocalAnalyticsServiceTest, AQueueIsWrittenInCommitsOfBoundedSize) {
    constexpr int kEvents = 5000;
    LocalAnalyticsService service(dir());
    platform::SqliteConnection other(file());
    // BEGIN IMMEDIATE takes SQLite's write lock at once rather than at a first write, so the
    // service can commit none of the events until the COMMIT below.
    other.exec("BEGIN IMMEDIATE");
    for (int i = 0; i < kEvents; ++i) service.record("queued-" + std::to_string(i));
    other.exec("COMMIT");
    service.flush();
    EXPECT_EQ(read_rows(file()).size(), static_cast<std::size_t>(kEvents));
    // Only a lower bound: n events at no more than m per commit need at least n / m commits. The
    // division rounds down, so a last, partly filled commit is not demanded.
    EXPECT_GE(service.commits(), kEvents / LocalAnalyticsService::kMaxEventsPerCommit);
    EXPECT_EQ(service.write_error(), "");
}

// Events the disk refuses are kept, in their order, and said once when the
// failures begin; when the disk takes writes again they go to the file
// before what comes after, so a disk that fills and is freed loses nothing.
// A file that stays unwritable loses what was kept when the session ends,
// and that is said, once.
struct RefusingDisk {
    const char* name;
    // Makes the analytics file in `dir` refuse writes; false to skip (with
    // the reason in *why_not).
    std::function<bool(const fs::path& dir, std::string* why_not)> refuse;
    // Undoes refuse while the service still has the file open, which is why the read-only case
    // unmounts with MNT_DETACH.
    std::function<void()> give_back;
    // True when refuse has to run before the service opens the file. It also selects the directory
    // and the expected ending: kept events are lost if true, written if false.
    bool read_only_at_start;
};

TEST_F(LocalAnalyticsServiceTest, RefusedEventsAreKeptAndWrittenInOrderOnceTheDiskTakesWritesAgain) {
    TempDir mounts;
    // Declared after the directory that holds it, and so destroyed before it.
    SmallDisk disk(mounts.path() / "disk", 256 * 1024);
    const fs::path on_disk = disk.path() / "data";
    const fs::path read_only = dir();
    const std::vector<RefusingDisk> disks = {
        {"full disk",
         [&](const fs::path&, std::string* why_not) {
             *why_not = disk.why_not();
             if (!disk.mounted()) return false;
             disk.fill();
             return true;
         },
         [&] { disk.free_space(); }, false},
        {"read-only file",
         [&](const fs::path& at, std::string* why_not) {
             const fs::path log_file = at / "analytics.sqlite3";
             // Making the bind mount read-only takes two calls, because Linux ignores the
             // read-only flag on the call that creates the bind.
             if (geteuid() != 0) {
                 fs::permissions(log_file, fs::perms::owner_read);
                 return true;
             }
             // Permissions do not hold back root: a read-only mount of the file does.
             if (::mount(log_file.c_str(), log_file.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                 ::mount(nullptr, log_file.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                 *why_not = std::string("cannot mount the file read-only: ") + std::strerror(errno);
                 return false;
             }
             return true;
         },
         [&] { ::umount2((read_only / "analytics.sqlite3").c_str(), MNT_DETACH); }, true},
    };
    for (const RefusingDisk& refusing : disks) {
        SCOPED_TRACE(refusing.name);
        const fs::path at = refusing.read_only_at_start ? read_only : on_disk;
        // A short first run leaves a file with one row, which must still be there, and first, at
        // the end.
        LocalAnalyticsService(at).record("before");
        std::string why_not;
        // A read-only file is found at start; a disk fills while the game runs.
        std::optional<LocalAnalyticsService> service;
        // The optional lets the service be built on either side of refuse: before it for the disk
        // that fills, after it for the read-only file.
        if (!refusing.read_only_at_start) service.emplace(at);
        // A machine that cannot set up this case skips it and goes on to the next one.
        if (!refusing.refuse(at, &why_not)) {
            std::cout << "skipped the " << refusing.name << ": " << why_not << "\n";
            continue;
        }
        if (!service) service.emplace(at);
        {
            EXPECT_EQ(service->startup_error().find("opens read-only") != std::string::npos,
                      refusing.read_only_at_start)
                << service->startup_error();
            for (const char* name : {"refused-1", "refused-2", "refused-3"}) service->record(name);
            // The flush has to return although nothing can be written; the three events then count
            // as kept.
            service->flush();
            EXPECT_EQ(service->kept_count(), 3u);
            const std::string report = service->take_loss_report();
            // rfind with position 0 looks at the start only, so this checks that the report begins
            // with the path.
            EXPECT_EQ(report.rfind("cannot write analytics to " + (at / "analytics.sqlite3").string() + ": ", 0), 0u)
                << report;
            EXPECT_TRUE(report.ends_with("; 3 events kept to try again")) << report;
            if (!refusing.read_only_at_start) {
                EXPECT_NE(report.find("no space left on device"), std::string::npos) << report;
            }
            // Taking a report clears it, so a second call has nothing to say.
            EXPECT_EQ(service->take_loss_report(), "") << "said twice";
            // More of the same failure is not said event by event.
            for (const char* name : {"refused-4", "refused-5"}) service->record(name);
            service->flush();
            EXPECT_EQ(service->take_loss_report(), "");
            // Three events from before and two new ones: the kept queue grows although no new
            // report is made.
            EXPECT_EQ(service->kept_count(), 5u);
            refusing.give_back();
            if (!refusing.read_only_at_start) {
                // Recorded once there is room again. The row order checked at the end shows that
                // the five kept events went in ahead of it.
                service->record("after");
                service->flush();
                EXPECT_EQ(service->kept_count(), 0u);
                EXPECT_EQ(service->take_loss_report(), "") << "nothing was lost";
            }
            // The session ends: what is still kept is lost, and said once.
            const std::string tail = service->take_loss_report(true);
            // With true the call marks the end of the session, so events still kept are now
            // reported as lost: all five in the read-only case, none where they were written.
            if (refusing.read_only_at_start) {
                EXPECT_TRUE(tail.ends_with("; 5 events lost")) << tail;
            } else {
                EXPECT_EQ(tail, "");
            }
            EXPECT_EQ(service->take_loss_report(true), "");
            service.reset();
        }
        std::vector<std::string> expected = {"before"};
        if (!refusing.read_only_at_start) {
            expected.insert(expected.end(), {"refused-1", "refused-2", "refused-3", "refused-4", "refused-5", "after"});
        }
        EXPECT_EQ(names_of(read_rows(at / "analytics.sqlite3")), expected);
    }
}

// The kept events are bounded: beyond kMaxKeptEvents the oldest go, and
// how many went is said once the disk takes writes again. Kept events also
// go on their own, without a new event, once there is room.
TEST_F(LocalAnalyticsServiceTest, KeptEventsAreBoundedAndGoWithoutANewEventWhenThereIsRoom) {
    TempDir mounts;
    SmallDisk disk(mounts.path() / "disk", 8 * 1024 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    const fs::path at = disk.path() / "data";
    // The limit is 10000, as the report expected below spells out.
    constexpr std::size_t kMost = LocalAnalyticsService::kMaxKeptEvents;
    LocalAnalyticsService service(at);
    disk.fill();
    // 25 more than the limit, so refused-0 to refused-24 are dropped and the rest stay.
    for (std::size_t i = 0; i < kMost + 25; ++i) service.record("refused-" + std::to_string(i));
    service.flush();
    EXPECT_EQ(service.kept_count(), kMost);
    EXPECT_TRUE(service.take_loss_report().ends_with("; 10000 events kept to try again"));
    disk.free_space();
    // No flush and no event: the writer tries again on its own.
    const auto give_up = std::chrono::steady_clock::now() + 4 * LocalAnalyticsService::kRetryKeptEvery;
    while (service.kept_count() > 0 && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(10ms);
    // The wait ends as soon as nothing is kept, or after four retry intervals, in which case this
    // check fails.
    EXPECT_EQ(service.kept_count(), 0u);
    const std::string lost = service.take_loss_report();
    // The 25 dropped events were not in the first report; they are told of only after the writes
    // succeed.
    EXPECT_TRUE(lost.ends_with("no space left on device; 25 events lost")) << lost;
    const std::vector<std::string> names = names_of(read_rows(at / "analytics.sqlite3"));
    ASSERT_EQ(names.size(), kMost);
    EXPECT_EQ(names.front(), "refused-25") << "the oldest went";
    // The last event recorded was number 10000 + 24, so the newest are the ones that stayed.
    EXPECT_EQ(names.back(), "refused-" + std::to_string(kMost + 24));
}

// A game killed while it records events: the events lost are the last ones
// only, no more than one commit's worth, all of them recorded in the 200 ms
// before the kill. A commit closes
// within kMaxCommitDelay of its start, and an event waits for at most the
// one being written before its own, so two of them; the rest of the
// allowance is for a busy machine's scheduling of the writer thread. Fast
// (as no busy game records) and slow, where a writer that waited for a full
// commit of events would lose seconds of them.
TEST_F(LocalAnalyticsServiceTest, AKillLosesOnlyTheEventsOfTheLast200Milliseconds) {
    constexpr int kKills = 10;
    constexpr long long kMostEvents = 400000;
    constexpr auto kBound = 2 * LocalAnalyticsService::kMaxCommitDelay;
    constexpr auto kSchedulingAllowance = 150ms;
    // Lives in memory shared by parent and child, so what the child stored can still be read after
    // it is killed. The anonymous mapping starts out filled with zeros.
    struct Shared {
        std::atomic<long long> recorded;
        std::atomic<long long> at_ns[kMostEvents];  // steady clock, when each event was recorded
    };
    // Mapped before the fork, so that both processes work on the same pages.
    auto* shared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    // The steady clock is common to the processes of one machine on Linux, so the parent can
    // subtract times taken in the child.
    const auto steady_ns = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    struct Rate {
        const char* name;
        int burst;                       // events, then a pause of 1 ms
        std::chrono::microseconds pause;
        long long first, last;           // the kill comes after this many events
    };
    // About 20,000 events a second in bursts of 20, and about 200 a second.
    for (const Rate rate : {Rate{"20,000 a second", 20, 1000us, 200, 4000}, Rate{"200 a second", 1, 5000us, 20, 150}}) {
        SCOPED_TRACE(rate.name);
        // The fixed seed gives the same sequence of kill points on each run with the same library.
        std::mt19937 random(7);
        std::uniform_int_distribution<long long> moment(rate.first, rate.last);
        long long most_lost = 0;
        double oldest_lost_ms = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            // A new directory for each kill, so that each log begins at event-0.
            const fs::path data_dir = temp_.path() / (std::to_string(rate.burst) + "-kill-" + std::to_string(kill));
            // Cleared before the fork, or the parent would see the previous child's count and kill
            // at once.
            shared->recorded.store(0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Built in the child because a fork copies only the calling thread: a writer
                // thread started earlier would not exist here.
                LocalAnalyticsService service(data_dir);
                for (long long i = 0; i < kMostEvents; ++i) {
                    // The time is stored before the event is recorded and the count after it, so
                    // each counted event has a time from this run and has been handed to the
                    // service.
                    shared->at_ns[i].store(steady_ns());
                    service.record("event-" + std::to_string(i));
                    shared->recorded.store(i + 1);
                    // With a burst of 20 the pause comes after events 19, 39 and so on; with a
                    // burst of 1 it comes after each event.
                    if (i % rate.burst == rate.burst - 1) std::this_thread::sleep_for(rate.pause);
                }
                // Ends the child without running the destructors and exit handlers it inherited
                // from the test program.
                _exit(0);
            }
            const long long target = moment(random);
            const auto give_up = std::chrono::steady_clock::now() + 20s;
            // The deadline keeps a stalled child from hanging the test; it is then killed at
            // whatever count it reached.
            while (shared->recorded.load() < target && std::chrono::steady_clock::now() < give_up) {
                std::this_thread::sleep_for(100us);
            }
            const long long killed_at_ns = steady_ns();
            kill_and_wait(child);
            // Read only after the child is gone, so the count is final and includes events
            // recorded between the target and the kill.
            const long long at_the_kill = shared->recorded.load();
            const std::vector<Row> rows = read_rows(data_dir / "analytics.sqlite3");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // The rows must be an unbroken run from event-0; a gap in the middle fails here,
                // which is what lets the loss be worked out by subtraction.
                ASSERT_EQ(rows[i].name, "event-" + std::to_string(i)) << "not the first events, in order";
            }
            const long long lost = at_the_kill - static_cast<long long>(rows.size());
            EXPECT_LE(lost, static_cast<long long>(LocalAnalyticsService::kMaxEventsPerCommit));
            most_lost = std::max(most_lost, lost);
            // The child may die after an event is written but before it is counted, so the
            // difference can be -1 as well as 0.
            if (lost <= 0) continue;
            // With rows 0 to n - 1 present, event n is the oldest one lost. If 150 were counted
            // and 140 rows found, 10 are lost and the age is that of event-140.
            const double age_ms = static_cast<double>(killed_at_ns - shared->at_ns[rows.size()].load()) / 1e6;
            oldest_lost_ms = std::max(oldest_lost_ms, age_ms);
            const double bound_ms = std::chrono::duration<double, std::milli>(kBound + kSchedulingAllowance).count();
            EXPECT_LE(age_ms, bound_ms)
                << lost << " events lost, the oldest recorded " << age_ms << " ms before the kill";
        }
        std::cout << "[ figures  ] " << kKills << " kills at about " << rate.name << " lost at most " << most_lost
                  << " events each, the oldest of them recorded " << oldest_lost_ms << " ms before its kill\n";
    }
    munmap(shared, sizeof(Shared));
}

}  // namespace

namespace {

// What the file keeps is read back, for the grown-ups' summary of play:
// every event recorded so far (the queue written first), by the beginning
// of its name taken as it stands (an underscore is no wildcard), from a
// time on, timed by the clock the game hands it.
TEST(AnalyticsReadBack, KeptEventsAreReadBackByNameAndTime) {
    TempDir dir;
    LocalAnalyticsService service(dir.path());
    std::chrono::system_clock::time_point now = kNow;
    // The clock reads the variable by reference, so record_at sets the time of the next event
    // simply by changing it first.
    service.set_clock([&now] { return now; });
    const auto record_at = [&](const char* name, std::chrono::seconds after) {
        now = kNow + after;
        service.record(name);
    };
    record_at("play_minute", 0s);
    record_at("level_completed_Level_2", 30s);
    // Differs from the searched prefix only where that has an underscore, so a LIKE pattern
    // without escaping would match it.
    record_at("levelXcompleted_Level_3", 40s);
    record_at("play_minute", 60s);
    record_at("level_started_MainMenu__Play", 70s);
    record_at("play_minute", 120s);
    // Whole seconds since the epoch, the unit in which kept_events takes its start and gives its
    // times.
    const std::int64_t start = std::chrono::duration_cast<std::chrono::seconds>(kNow.time_since_epoch()).count();

    using Kept = std::vector<std::pair<std::string, std::int64_t>>;
    const auto kept = [&](const std::vector<std::string>& prefixes, std::int64_t since) {
        Kept out;
        // Times are made relative to the start, so the expected lists show the same offsets as the
        // calls above.
        for (const auto& e : service.kept_events(prefixes, since)) out.emplace_back(e.name, e.time - start);
        return out;
    };
    EXPECT_EQ(kept({"play_minute"}, start), (Kept{{"play_minute", 0}, {"play_minute", 60}, {"play_minute", 120}}));
    // The start time is inclusive, as the event at 0 above shows; one second past 60 leaves only
    // the event at 120.
    EXPECT_EQ(kept({"play_minute"}, start + 61), (Kept{{"play_minute", 120}}));
    // Matches of several prefixes come back in one list by time, not grouped by prefix. Starting
    // at 1 leaves out the event at 0.
    EXPECT_EQ(kept({"level_completed_Level_", "play_minute"}, start + 1),
              (Kept{{"level_completed_Level_2", 30}, {"play_minute", 60}, {"play_minute", 120}}));
    // An empty list of prefixes matches nothing, rather than everything.
    EXPECT_TRUE(kept({}, 0).empty());
    EXPECT_TRUE(kept({"nothing_"}, 0).empty());
}

}  // namespace
