/*
 * Builds the damaged, interrupted or misplaced database files that a start of the game might find,
 * and offers the means to judge what became of them. Each entry of the found_files table pairs a
 * function that lays out one such file with the outcome and the number of rows expected. Most
 * begin with a real database from make_real_file, then cut it, overwrite bytes, or have a child
 * process killed in mid-write to leave live journals behind. Afterwards rows_readable counts the
 * numbered rows that survived, while the fingerprints and moved_aside_copies show what lies on
 * disk.
 */
#include "DamagedFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

#include <sqlite3.h>

#include "TestFiles.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// SQLite numbers pages from 1, so page n starts at (n - 1) * kPage. The offsets below hold only
// for files made with pages of this size.
constexpr std::size_t kPage = 4096;

fs::path file_in(const fs::path& data_dir, DataFile kind) { return data_dir / file_name(kind); }

fs::path with_suffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

// Rows [from, to) in one statement, as fast as SQLite goes.
std::string insert_rows(DataFile kind, int from, int to) {
    // Needs from below to: the starting row is made before the limit is looked at. With 0 and 3
    // the rows are 0, 1 and 2.
    const std::string range = "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(from) +
                              " UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + std::to_string(to) + ") ";
    // The number is stored both in the key and as the value, so rows_readable can tell a sound row
    // from a mixed-up one: Level0042 must hold 42.
    if (kind == DataFile::Store) {
        return range + "INSERT INTO kv (key, value) SELECT CAST(printf('Level%04d', i) AS BLOB), i FROM n";
    }
    return range +
           "INSERT INTO events (name, recorded_at) SELECT printf('event-%04d', i), "
           "'2026-12-23T04:15:00.000Z' FROM n";
}

// Runs `body` in a child that dies by SIGKILL inside it, as a killed game
// would, leaving its journals as they were at that moment.
void killed_in(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        try {
            body();
        } catch (...) {
            // _exit skips the exit handlers and stream buffers copied from the parent, which would
            // otherwise run or be flushed a second time in the child.
            _exit(3);
        }
        _exit(4);  // the body did not get as far as its kill
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only death by SIGKILL counts. A body that threw or returned has let its connection close in
    // the normal way, and the files would not be in the state the case is named for.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        throw std::runtime_error("the writer meant to be killed ended otherwise: " + std::to_string(status));
    }
}

// Rows [from, to) committed to a -wal that no checkpoint has taken in.
void commit_to_a_hot_wal(const fs::path& data_dir, DataFile kind, int from, int to) {
    killed_in([&] {
        platform::SqliteConnection connection(file_in(data_dir, kind));
        connection.exec("PRAGMA journal_mode = WAL");
        // Without this SQLite would copy the -wal into the main file by itself once it grew long
        // enough.
        connection.exec("PRAGMA wal_autocheckpoint = 0");
        connection.exec(insert_rows(kind, from, to));
        // Killed while the connection is still open: closing the last one would checkpoint the
        // -wal and delete it.
        raise(SIGKILL);
    });
}

// A transaction that spilled into the main file, killed before its commit:
// the main file is half new, and its -journal holds the old pages.
void spill_into_a_hot_journal(const fs::path& data_dir, DataFile kind) {
    killed_in([&] {
        platform::SqliteConnection connection(file_in(data_dir, kind));
        connection.exec("PRAGMA journal_mode = DELETE");
        // With room for only two pages in the cache, SQLite must write changed pages to the main
        // file before the commit, after saving the old ones in the -journal.
        connection.exec("PRAGMA cache_size = 2");
        connection.exec("BEGIN");
        // 17000 rows, far more than the cache can hold. None is committed, so rolling back must
        // take every one of them out again.
        connection.exec(insert_rows(kind, 3000, 20000));
        raise(SIGKILL);
    });
    // A -journal that is not there at all makes file_size throw, so both ways of failing stop the
    // test here.
    if (fs::file_size(with_suffix(file_in(data_dir, kind), "-journal")) == 0) {
        throw std::runtime_error("no hot journal was left");
    }
}

// A game killed on its very first start while it made its tables: an
// empty main file and the -journal of that first transaction.
void first_start_killed_making_its_tables(const fs::path& data_dir, DataFile kind) {
    killed_in([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(file_in(data_dir, kind).c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
        // So small a transaction fits in the default cache, so nothing reaches the main file
        // before the kill.
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE; BEGIN; CREATE TABLE t (a); INSERT INTO t VALUES (1);",
                     nullptr, nullptr, nullptr);
        raise(SIGKILL);
    });
    if (fs::file_size(file_in(data_dir, kind)) != 0 ||
        fs::file_size(with_suffix(file_in(data_dir, kind), "-journal")) == 0) {
        throw std::runtime_error("the first transaction did not leave an empty file and its journal");
    }
}

void overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::string all = read_file(file);
    // The damage must replace bytes and never lengthen the file, and the copy below would run past
    // the end of the string.
    if (offset + bytes.size() > all.size()) throw std::runtime_error("damage past the end of " + file.string());
    std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
    write_file(file, all);
}

// Page 5 holds some of the first rows, which the writes into the journals
// above never touch, so no journal can mend it.
void damage_page_five(const fs::path& file) { overwrite(file, 4 * kPage, std::string(kPage, '\xa5')); }

void truncate_real_file(const fs::path& data_dir, DataFile kind, std::size_t size) {
    // 3000 rows spread over many pages, so even the longer cuts still lose some of them.
    make_real_file(data_dir, kind, 3000);
    fs::resize_file(file_in(data_dir, kind), size);
}

void set_header_byte(const fs::path& data_dir, DataFile kind, std::size_t offset, char value) {
    make_real_file(data_dir, kind, 3000);
    overwrite(file_in(data_dir, kind), offset, std::string(1, value));
}

// A checkpoint killed half way: the last copy of the root page in the -wal
// already written over the main file, the pages it points to not yet. The
// main file alone is broken; with its -wal it is sound.
void checkpoint_the_root_page_only(const fs::path& data_dir, DataFile kind) {
    const fs::path file = file_in(data_dir, kind);
    // Needs a -wal left by commit_to_a_hot_wal; it is read as plain bytes, since opening the
    // database could change it.
    const std::string wal = read_file(with_suffix(file, "-wal"));
    constexpr std::size_t kWalHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    std::string root;
    // A -wal is one header, then frames of a 24-byte header and a page each. A frame cut short at
    // the end is left out.
    for (std::size_t at = kWalHeader; at + kFrameHeader + kPage <= wal.size(); at += kFrameHeader + kPage) {
        // Through unsigned char, as a plain char of 0x80 or more could be negative and spoil the
        // number put together from it.
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(wal[at + i]); };
        const unsigned page = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        // Page 2 is the root of the table with the rows. Later frames replace earlier ones, so the
        // newest copy is what remains.
        if (page == 2) root = wal.substr(at + kFrameHeader, kPage);
    }
    if (root.empty()) throw std::runtime_error("the -wal holds no root page (" + std::to_string(wal.size()) + " bytes)");
    overwrite(file, kPage, root);
}

std::string entry_fingerprint(const fs::path& path) {
    std::error_code error;
    // Looks at the entry itself and does not follow links, so a link to nothing is told from a
    // missing file and a link to /dev/zero is never read.
    const fs::file_status status = fs::symlink_status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found: return "missing";
    case fs::file_type::symlink: return "link to " + fs::read_symlink(path).string();
    // Named without being opened: reading a pipe that has no writer would wait forever.
    case fs::file_type::fifo: return "pipe";
    case fs::file_type::regular: return "file " + read_file(path);
    case fs::file_type::directory: {
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(path)) {
            entries.push_back(entry.path().filename().string() + ": " + entry_fingerprint(entry.path()));
        }
        // Directory order is not fixed, so without sorting the same contents could give two
        // different fingerprints.
        std::sort(entries.begin(), entries.end());
        std::string out = "dir";
        for (const std::string& entry : entries) out += "\n  " + entry;
        return out;
    }
    default: return "other";
    }
}

}  // namespace

const char* file_name(DataFile kind) {
    return kind == DataFile::Store ? platform::SqliteStore::kFileName : platform::AnalyticsLog::kFileName;
}

const char* kind_name(DataFile kind) { return kind == DataFile::Store ? "Store" : "Analytics"; }

void make_real_file(const fs::path& data_dir, DataFile kind, int rows) {
    fs::create_directories(data_dir);
    if (kind == DataFile::Store) {
        // Opened through the game's own class for its tables, and closed again at the end of the
        // statement, before the rows go in over a second connection.
        platform::SqliteStore::open(data_dir);
    } else {
        platform::LocalAnalyticsService{data_dir};
    }
    platform::SqliteConnection(file_in(data_dir, kind)).exec(insert_rows(kind, 0, rows));
}

// Counts the distinct rows made by insert_rows that can still be read. Foreign rows are passed
// over, and in the store so are those whose value does not match their key.
int rows_readable(const fs::path& file, DataFile kind) {
    platform::SqliteConnection connection(file);
    const char* sql = kind == DataFile::Store ? "SELECT key, value FROM kv" : "SELECT name, id FROM events";
    platform::SqliteStatement all = connection.prepare(sql);
    int found = 0;
    // A row found twice counts once, so a copy that doubled rows cannot make up for lost ones. The
    // index comes from four digits and stays below 10000.
    std::vector<bool> seen(100000, false);
    while (all.step()) {
        const std::string key(all.column_bytes(0));
        const char* prefix = kind == DataFile::Store ? "Level" : "event-";
        // Exactly four digits must follow the prefix: Level0042 is looked at, Level10000 is not.
        if (key.size() != std::string(prefix).size() + 4 || key.rfind(prefix, 0) != 0) continue;
        const int i = std::stoi(key.substr(key.size() - 4));
        if ((kind == DataFile::Analytics || all.column_int64(1) == i) && !seen[static_cast<std::size_t>(i)]) {
            seen[static_cast<std::size_t>(i)] = true;
            ++found;
        }
    }
    return found;
}

const std::vector<FoundFile>& found_files() {
    // Built once, on the first call, so references to the entries stay good for the whole run.
    static const std::vector<FoundFile> files = {
        {"Pipe", [](const fs::path& dir, DataFile kind) { mkfifo(file_in(dir, kind).c_str(), 0600); }, Outcome::MovedAside, 0},
        {"Directory",
         [](const fs::path& dir, DataFile kind) {
             fs::create_directories(file_in(dir, kind));
             write_file(file_in(dir, kind) / "left-here.txt", "someone's notes");
         },
         Outcome::MovedAside, 0},
        {"LinkToNothing",
         [](const fs::path& dir, DataFile kind) { fs::create_symlink("gone.sqlite3", file_in(dir, kind)); }, Outcome::MovedAside,
         0},
        {"RandomBytes",
         [](const fs::path& dir, DataFile kind) {
             // The fixed seed gives the same two pages of bytes on each run, so a failure can be
             // repeated.
             std::mt19937 random(13);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             write_file(file_in(dir, kind), bytes);
         },
         Outcome::MovedAside, 0},
        {"ZeroLength", [](const fs::path& dir, DataFile kind) { write_file(file_in(dir, kind), ""); }, Outcome::Kept, 0},
        {"TruncatedInTheHeader", [](const fs::path& dir, DataFile kind) { truncate_real_file(dir, kind, 50); },
         Outcome::MovedAside, 0},
        {"TruncatedAfterTheHeader", [](const fs::path& dir, DataFile kind) { truncate_real_file(dir, kind, 100); },
         Outcome::MovedAside, 0},
        {"TruncatedToOnePage", [](const fs::path& dir, DataFile kind) { truncate_real_file(dir, kind, kPage); },
         Outcome::MovedAside, 0},
        {"TruncatedInTheSecondPage",
         [](const fs::path& dir, DataFile kind) { truncate_real_file(dir, kind, kPage + 1000); }, Outcome::MovedAside, 0},
        {"TruncatedToHalf",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             // Rounds down to whole pages, so no torn page gives the cut away: 25 pages are 102400
             // bytes, half is 51200, and 12 pages or 49152 bytes are kept.
             fs::resize_file(file_in(dir, kind), fs::file_size(file_in(dir, kind)) / 2 / kPage * kPage);
         },
         Outcome::MovedAside, 0},
        {"TruncatedByOnePage",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             fs::resize_file(file_in(dir, kind), fs::file_size(file_in(dir, kind)) - kPage);
         },
         Outcome::MovedAside, 0},
        {"SchemaFormat251", [](const fs::path& dir, DataFile kind) { set_header_byte(dir, kind, 47, '\xfb'); },
         Outcome::MovedAside, 0},
        // SQLite still reads these whole, read-only: every row goes on in the new file.
        {"WriteVersion253", [](const fs::path& dir, DataFile kind) { set_header_byte(dir, kind, 18, '\xfd'); },
         Outcome::MovedAside, 3000},
        {"SchemaFormatWithHighBytesSet",
         [](const fs::path& dir, DataFile kind) {
             set_header_byte(dir, kind, 44, '\x80');
             // Written by overwrite because set_header_byte would first try to insert the rows
             // again, into a file whose header is already changed. Byte 47, the lowest of the
             // four, keeps its value.
             overwrite(file_in(dir, kind), 45, "\x12\x34");
         },
         Outcome::MovedAside, 3000},
        {"ReadVersion253", [](const fs::path& dir, DataFile kind) { set_header_byte(dir, kind, 19, '\xfd'); },
         Outcome::MovedAside, 0},
        {"DamagedBesideAHotWal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             commit_to_a_hot_wal(dir, kind, 3000, 4000);
             // The damage comes last, since the child needs a sound file to commit its rows to.
             damage_page_five(file_in(dir, kind));
         },
         Outcome::MovedAside, 0},
        {"DamagedBesideAHotJournal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             spill_into_a_hot_journal(dir, kind);
             damage_page_five(file_in(dir, kind));
         },
         Outcome::MovedAside, 0},
        {"EmptiedBesideAHotJournal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             spill_into_a_hot_journal(dir, kind);
             // On disk this looks like FirstStartKilledMakingItsTables, an empty file with a
             // journal, but this one used to hold rows, so it must be moved aside and not kept.
             fs::resize_file(file_in(dir, kind), 0);
         },
         Outcome::MovedAside, 0},
        {"RowsOutOfKeyOrder",
         [](const fs::path& dir, DataFile kind) {
             // Twenty rows fit on one page, so the root is itself the leaf that holds them.
             make_real_file(dir, kind, 20);
             // The table's one page is a leaf: swap its first two cell pointers.
             const std::string page = read_file(file_in(dir, kind)).substr(kPage, 12);
             if (page[0] != '\x0a' && page[0] != '\x0d') throw std::runtime_error("page 2 is not a leaf");
             // The leaf's header takes 8 bytes and each cell pointer 2, so bytes 8-9 and 10-11
             // trade places. The rows stay whole; only their order is wrong.
             overwrite(file_in(dir, kind), kPage + 8, page.substr(10, 2) + page.substr(8, 2));
         },
         Outcome::MovedAside, 0},
        // Names where journals would be that hold none: set aside alone.
        {"PipeForAWal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 20);
             mkfifo(with_suffix(file_in(dir, kind), "-wal").c_str(), 0600);
         },
         Outcome::JournalSetAside, 20, "-wal"},
        {"DirectoryForAJournal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 20);
             fs::create_directories(with_suffix(file_in(dir, kind), "-journal"));
             write_file(with_suffix(file_in(dir, kind), "-journal") / "left-here.txt", "someone's notes");
         },
         Outcome::JournalSetAside, 20, "-journal"},
        {"LinkForAShm",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 20);
             // /dev/zero never ends, so code that followed the link and read to the end would not
             // come back.
             fs::create_symlink("/dev/zero", with_suffix(file_in(dir, kind), "-shm"));
         },
         Outcome::JournalSetAside, 20, "-shm"},
        {"SoundBesideAHotWal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             // Rows 0 to 2999 are in the main file and 3000 to 3999 only in the -wal; losing the
             // -wal would show as 3000 rows instead of 4000.
             commit_to_a_hot_wal(dir, kind, 3000, 4000);
         },
         Outcome::Kept, 4000},
        {"HalfWayThroughACheckpoint",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             commit_to_a_hot_wal(dir, kind, 3000, 4000);
             checkpoint_the_root_page_only(dir, kind);
         },
         Outcome::Kept, 4000},
        {"FirstStartKilledMakingItsTables", first_start_killed_making_its_tables, Outcome::Kept, 0},
        {"SoundBesideAHotJournal",
         [](const fs::path& dir, DataFile kind) {
             make_real_file(dir, kind, 3000);
             // The 3000 committed rows must be all that is left once the journal has put the old
             // pages back.
             spill_into_a_hot_journal(dir, kind);
         },
         Outcome::Kept, 3000},
    };
    return files;
}

std::string found_file_test_name(DataFile kind, std::size_t found_file) {
    // Gives names such as StorePipe or AnalyticsZeroLength. GoogleTest wants parameter names
    // unique and free of spaces and dashes, so new entries must keep to that. The index is not
    // checked.
    return std::string(kind_name(kind)) + found_files()[found_file].name;
}

std::map<std::string, std::string> fingerprint_with_journals(const fs::path& file) {
    std::map<std::string, std::string> parts{{"", entry_fingerprint(file)}};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // A journal that does not exist is entered as "missing", so comparing two maps also shows
        // journals that appeared or went away.
        parts[suffix] = entry_fingerprint(with_suffix(file, suffix));
    }
    return parts;
}

std::vector<fs::path> moved_aside_copies(const fs::path& file) {
    std::vector<fs::path> out;
    const std::string prefix = file.filename().string() + ".corrupt-";
    // The path needs a directory part, as an empty one cannot be listed. The copies come in no
    // fixed order.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // A copy's journals carry its name too: x.corrupt-1 counts, x.corrupt-1-wal does not, so
        // each file moved aside is listed once.
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.rfind(prefix, 0) == 0 && !journal) out.push_back(entry.path());
    }
    return out;
}
