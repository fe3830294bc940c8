#include "platform/store/DatabaseFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

#include "platform/store/CorruptFile.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteError.h"
#include "platform/core/SystemReason.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long a start waits for another game's start-up on the same data dir.
// Start-ups take milliseconds; a game stopped half way through its own must
// not keep this one waiting for ever, so after this it goes on unlocked.
constexpr auto kDirLockPatience = std::chrono::seconds(10);

fs::path with_suffix(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
}

[[noreturn]] void fail(const DatabaseShape& shape, const char* doing, const fs::path& file,
                       const std::string& reason) {
    throw DataDirError(std::string("cannot ") + doing + " " + shape.what + " " + file.string() +
                       ": " + reason);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Start-ups on one data dir take turns: an exclusive lock on the dir itself.
class DirLock {
public:
    explicit DirLock(const fs::path& dir)
        : fd_(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_.get() < 0) {
            return;  // the data dir check has already said whether the dir is usable
        }
        const auto give_up = std::chrono::steady_clock::now() + kDirLockPatience;
        while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
            // A file system without locks: go on as a single game would.
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > give_up) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    Fd fd_;  // closing it ends the lock
};

struct Entry {
    bool exists = false;
    struct stat status {};  // of the name itself (a link is a link)
};

Entry look_at(const fs::path& path, const DatabaseShape& shape) {
    Entry entry;
    if (::lstat(path.c_str(), &entry.status) == 0) {
        entry.exists = true;
    } else if (errno != ENOENT) {
        fail(shape, "look at", path, system_reason(errno));
    }
    return entry;
}

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

bool has_sqlite_magic(const std::array<unsigned char, 100>& header) {
    static constexpr std::array<unsigned char, 16> kMagic = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                             'o', 'r', 'm', 'a', 't', ' ', '3', 0};
    return std::equal(kMagic.begin(), kMagic.end(), header.begin());
}

// What the header of a SQLite file says that SQLite would only find out
// later, or never: a write version it refuses (it would open the file
// read-only, so every write of every session fails), a read version it
// cannot read, or a schema format it does not know. SQLite may still read
// such a file; whether it can, it decides.
std::string header_problem(const std::array<unsigned char, 100>& header) {
    const int write_version = header[18];
    const int read_version = header[19];
    if (write_version != 1 && write_version != 2) {
        return "its file format write version is " + std::to_string(write_version) +
               ", which this game cannot write";
    }
    if (read_version != 1 && read_version != 2) {
        return "its file format read version is " + std::to_string(read_version) +
               ", which this game cannot read";
    }
    const std::uint32_t schema_format = (std::uint32_t{header[44]} << 24) |
                                        (std::uint32_t{header[45]} << 16) |
                                        (std::uint32_t{header[46]} << 8) | header[47];
    if (schema_format > 4) {
        return "unsupported schema format " + std::to_string(schema_format);
    }
    return {};
}

// SQLite's verdict on a connection: empty when the file is this kind of
// database. Errors that mean the file cannot be read as one become the
// verdict; trouble with the disk or the permissions is thrown.
bool means_unreadable(int code) {
    switch (code) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
        return false;
    default:
        return true;
    }
}

struct Verdict {
    std::string problem;  // empty: the file is fine as it is
    // SQLite reads it whole but the game will not keep it as it is: what it
    // can take has been read (DatabaseShape::take), to be carried over.
    bool carry = false;
};

// `header_note`: what the header check found, for a file SQLite may still
// read whole.
Verdict verdict(SqliteConnection& connection, const DatabaseShape& shape, const std::string& header_note) {
    if (std::string problem = connection.integrity_problem(); !problem.empty()) {
        return {header_note.empty() ? problem : header_note};
    }
    if (!connection.schema_is_empty()) {
        shape.verify(connection);
    }
    std::string unkept = header_note;
    if (unkept.empty() && shape.unkept) unkept = shape.unkept();
    if (unkept.empty()) return {};
    if (!shape.take || !shape.put) return {unkept};
    shape.take(connection);
    return {unkept, true};
}

// The three files as SQLite would put them together, judged on copies in a
// scratch dir so that the originals stay as they are. Empty optional when
// no copy can be made (no room for one): the caller then lets the real
// connection decide.
std::optional<Verdict> verdict_on_copy(const fs::path& file, const DatabaseShape& shape,
                                       const std::string& header_note) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "database-check-XXXXXX").string();
    if (error || ::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    const fs::path scratch = pattern;
    const fs::path copy = scratch / file.filename();
    std::optional<Verdict> result;
    try {
        fs::copy_file(file, copy);
        for (const char* suffix : {"-wal", "-journal"}) {
            // Journal files only: an odd name there has been set aside.
            if (fs::is_regular_file(fs::symlink_status(with_suffix(file, suffix)))) {
                fs::copy_file(with_suffix(file, suffix), with_suffix(copy, suffix));
            }
        }
        SqliteConnection connection(copy);
        result = verdict(connection, shape, header_note);
    } catch (const SqliteError& failure) {
        if (means_unreadable(failure.code())) {
            result = Verdict{header_note.empty() ? std::string(failure.what()) : header_note};
        }
    } catch (const fs::filesystem_error&) {
    }
    fs::remove_all(scratch, error);
    return result;
}

// True when a rollback journal beside an empty main file is that of the
// file's very first transaction (a game killed while it made its tables):
// its header says the file had no pages when it began, or it has no whole
// header at all, so it holds nothing to give back and SQLite drops it. A
// journal that remembers pages means the file once had them: damage.
bool journal_of_a_new_file(const fs::path& journal) {
    constexpr std::array<unsigned char, 8> kMagic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    Fd fd(::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return false;
    std::array<unsigned char, 28> header{};
    const ssize_t got = ::pread(fd.get(), header.data(), header.size(), 0);
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < header.size()) return true;
    if (!std::equal(kMagic.begin(), kMagic.end(), header.begin())) return true;
    const std::uint32_t pages_at_start = (std::uint32_t{header[16]} << 24) | (std::uint32_t{header[17]} << 16) |
                                         (std::uint32_t{header[18]} << 8) | std::uint32_t{header[19]};
    return pages_at_start == 0;
}

// A name beside the file where a journal would be that holds no journal.
struct OddSidecar {
    const char* suffix;
    const char* kind;
};

struct Inspection {
    std::vector<OddSidecar> odd_sidecars;  // to be set aside alone
    std::string problem;        // empty: fine, or a new file
    bool carry = false;         // what can be read is carried into the new file
    bool in_use = false;        // another game has the file open
    bool journals_hot = false;  // a -wal or -journal with something in it lies beside it
    bool judged = false;        // the file's content was checked as it will be used
    FileInUse file;             // the main file, open for reading, when it is a usable one
};

// Everything that can be learnt about the file without a connection that
// may write to it or to its journals.
Inspection inspect(const fs::path& file, const DatabaseShape& shape) {
    Inspection inspection;
    const Entry main = look_at(file, shape);
    for (const char* suffix : kSidecarSuffixes) {
        const fs::path sidecar = with_suffix(file, suffix);
        const Entry entry = look_at(sidecar, shape);
        if (!entry.exists) {
            continue;
        }
        if (!S_ISREG(entry.status.st_mode)) {
            inspection.odd_sidecars.push_back({suffix, kind_of(entry.status.st_mode)});
            continue;
        }
        if (entry.status.st_size > 0 && std::string_view(suffix) != "-shm") {
            inspection.journals_hot = true;
        }
    }
    if (!main.exists) {
        // SQLite would delete a journal that has no database to go with.
        if (inspection.journals_hot) {
            inspection.problem = "it is missing, but its journal is there";
        }
        return inspection;
    }
    struct stat target {};
    if (S_ISLNK(main.status.st_mode)) {
        if (::stat(file.c_str(), &target) != 0) {
            inspection.problem = "it is a link to " + fs::read_symlink(file).string() +
                                 ", which does not exist";
            return inspection;
        }
    } else {
        target = main.status;
    }
    if (!S_ISREG(target.st_mode)) {
        inspection.problem = std::string("it is ") + kind_of(target.st_mode) + ", not a file";
        return inspection;
    }
    // Non-blocking, and the type checked again on what was opened: a name
    // swapped for a pipe meanwhile still cannot make the start wait.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        fail(shape, "read", file, system_reason(errno));
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        inspection.problem = "it is not a regular file";
        return inspection;
    }
    // Every game holds a shared lock on the file while it uses it.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        inspection.in_use = errno == EWOULDBLOCK;
    }
    if (opened.st_size == 0) {
        std::error_code ignored;
        const fs::path wal = with_suffix(file, "-wal");
        const bool wal_hot = fs::is_regular_file(wal, ignored) && fs::file_size(wal, ignored) > 0;
        if (inspection.journals_hot && (wal_hot || !journal_of_a_new_file(with_suffix(file, "-journal")))) {
            inspection.problem = "it is empty, but its journal is not";
        }
        inspection.file = FileInUse(fd.release());
        return inspection;
    }
    std::array<unsigned char, 100> header{};
    const ssize_t got = ::pread(fd.get(), header.data(), header.size(), 0);
    if (got < 0) {
        fail(shape, "read", file, system_reason(errno));
    }
    if (static_cast<std::size_t>(got) < header.size()) {
        inspection.problem = "it is too short to be a database (" + std::to_string(got) + " bytes)";
        return inspection;
    }
    if (!has_sqlite_magic(header)) {
        inspection.problem = "file is not a database";
        return inspection;
    }
    const std::string header_note = header_problem(header);
    if (inspection.in_use) {
        // Its journals are being written: only a connection of SQLite's
        // own, which takes the locks, may judge it now.
        inspection.problem = header_note;
        if (header_note.empty()) inspection.file = FileInUse(fd.release());
        return inspection;
    }
    inspection.file = FileInUse(fd.release());
    Verdict as_it_lies;
    try {
        SqliteConnection untouched(file, SqliteConnection::Mode::Untouched);
        as_it_lies = verdict(untouched, shape, header_note);
    } catch (const SqliteError& failure) {
        if (!means_unreadable(failure.code())) {
            fail(shape, "read", file, failure.what());
        }
        as_it_lies = Verdict{header_note.empty() ? std::string(failure.what()) : header_note};
    }
    inspection.problem = as_it_lies.problem;
    inspection.carry = as_it_lies.carry;
    inspection.judged = !inspection.journals_hot;
    if (inspection.problem.empty() || !inspection.journals_hot) {
        return inspection;
    }
    // The main file alone is not what the game keeps, but it has journals to
    // take in: killed half way through a checkpoint, it is sound only with
    // them, and what they hold is part of what would be carried.
    if (const std::optional<Verdict> with_journals = verdict_on_copy(file, shape, header_note)) {
        inspection.problem = with_journals->problem;
        inspection.carry = with_journals->carry;
        inspection.judged = true;
    } else {
        inspection.problem.clear();  // no room for a copy: the real connection decides
        inspection.carry = false;
    }
    return inspection;
}

// The connection the game will use, with the tables made or verified in one
// exclusive transaction. SqliteError for a file SQLite finds unreadable.
// With `carried` set, the new file's tables are made and what was taken
// from the old file is put in, in the same transaction; *carried then says
// what went in.
OpenedDatabase open_for_use(const fs::path& file, const DatabaseShape& shape, bool check,
                            std::string* carried = nullptr) {
    OpenedDatabase opened;
    opened.connection = std::make_unique<SqliteConnection>(file);
    SqliteConnection& connection = *opened.connection;
    opened.read_only = connection.is_read_only();
    if (opened.read_only) {
        connection.exec("BEGIN");
    } else {
        for (const std::string& pragma : shape.pragmas) {
            connection.exec(pragma);
        }
        connection.exec("BEGIN IMMEDIATE");
    }
    try {
        if (check) {
            if (const std::string problem = connection.integrity_problem(); !problem.empty()) {
                throw SqliteError(SQLITE_CORRUPT, problem);
            }
        }
        const bool empty = connection.schema_is_empty();
        if (empty && !opened.read_only) {
            connection.exec(shape.create_sql);
            if (carried != nullptr) *carried = shape.put(connection);
        }
        // Always on this connection, new file or not: it is the last word.
        if (!empty || !opened.read_only) {
            shape.verify(connection);
        }
        connection.exec("COMMIT");
    } catch (const SqliteError&) {
        try {
            connection.exec("ROLLBACK");
        } catch (const SqliteError&) {
            // Already rolled back by SQLite (a full disk does that).
        }
        throw;
    }
    return opened;
}

// `carried`: what went into the new file, for a file that was readable.
std::string aside_line(const fs::path& file, const DatabaseShape& shape, const std::string& problem,
                       const MovedAside& moved, const std::optional<std::string>& carried = std::nullopt) {
    std::string line = shape.what + " " + file.string() + (carried ? " cannot be kept as it is (" : " is not " + shape.kind + " (") +
                       problem + "); moved it to " + moved.path.string();
    if (!moved.sidecars.empty()) {
        line += " with its";
        for (std::size_t i = 0; i < moved.sidecars.size(); ++i) {
            line += (i == 0 ? " " : i + 1 == moved.sidecars.size() ? " and " : ", ") + moved.sidecars[i];
        }
    }
    if (carried) return line + " and carried " + *carried + " into " + shape.fresh_file;
    return line + " and " + shape.fresh_start;
}

// Each odd name beside the file goes aside alone; the line says so.
std::string set_odd_sidecars_aside(const fs::path& file, const DatabaseShape& shape,
                                   const std::vector<OddSidecar>& odd, std::chrono::system_clock::time_point now) {
    std::string line;
    for (const OddSidecar& sidecar : odd) {
        const fs::path name = with_suffix(file, sidecar.suffix);
        fs::path aside;
        try {
            aside = move_sidecar_aside(name, now);
        } catch (const fs::filesystem_error& error) {
            throw DataDirError("cannot move " + name.string() + " aside: " + error.what());
        }
        line += (line.empty() ? "" : "; ") + shape.what + " " + file.string() + ": its " + sidecar.suffix + " was " +
                sidecar.kind + ", not a journal file; moved it to " + aside.string() + " and kept the " + shape.what;
    }
    return line;
}

MovedAside moved_aside(const fs::path& file, const DatabaseShape& shape,
                       std::chrono::system_clock::time_point now) {
    try {
        return move_aside_as_corrupt(file, now);
    } catch (const fs::filesystem_error& error) {
        throw DataDirError("cannot move unreadable " + shape.what + " " + file.string() +
                           " aside: " + error.what());
    }
}

// Holds the file in use from now on (a shared lock, as every game does).
OpenedDatabase finish_opening(const fs::path& file, OpenedDatabase opened, FileInUse held, std::string line) {
    if (!held.held()) {
        held = FileInUse(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    }
    if (held.held()) {
        ::flock(held.fd(), LOCK_SH);  // an exclusive lock becomes a shared one
    }
    opened.in_use = std::move(held);
    opened.aside_line = std::move(line);
    return opened;
}

}  // namespace

FileInUse::~FileInUse() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileInUse::FileInUse(FileInUse&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileInUse& FileInUse::operator=(FileInUse&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OpenedDatabase open_database_file(const fs::path& file, const DatabaseShape& shape,
                                  std::chrono::system_clock::time_point now) {
    const DirLock turn(file.parent_path());
    Inspection inspection = inspect(file, shape);
    std::string line = set_odd_sidecars_aside(file, shape, inspection.odd_sidecars, now);
    const auto add_line = [&line](const std::string& more) { line += (line.empty() ? "" : "; ") + more; };
    std::string carried;
    if (!inspection.problem.empty()) {
        inspection.file = FileInUse();
        const MovedAside aside = moved_aside(file, shape, now);
        OpenedDatabase opened;
        try {
            opened = open_for_use(file, shape, true, inspection.carry ? &carried : nullptr);
        } catch (const SqliteError& failure) {
            fail(shape, "create", file, failure.what());
        }
        add_line(inspection.carry ? aside_line(file, shape, inspection.problem, aside, carried)
                                  : aside_line(file, shape, inspection.problem, aside));
        return finish_opening(file, std::move(opened), FileInUse(), std::move(line));
    }
    OpenedDatabase opened;
    try {
        opened = open_for_use(file, shape, !inspection.judged);
    } catch (const SqliteError& failure) {
        opened = OpenedDatabase{};
        if (!means_unreadable(failure.code())) {
            fail(shape, "open", file, failure.what());
        }
        // Damage that only showed with the journals taken in, or in a file
        // another game had open: what is moved now is what SQLite made of it.
        inspection.file = FileInUse();
        add_line(aside_line(file, shape, failure.what(), moved_aside(file, shape, now)));
        try {
            opened = open_for_use(file, shape, false);
        } catch (const SqliteError& again) {
            fail(shape, "create", file, again.what());
        }
    }
    return finish_opening(file, std::move(opened), std::move(inspection.file), std::move(line));
}

}  // namespace platform
