#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/SqliteConnection.h"

namespace platform {

// What one of the game's database files must hold, and how the messages
// about it read.
struct DatabaseShape {
    // "store", "analytics file": in "cannot open store F: ...".
    std::string what;
    // "a readable store": in "F is not a readable store (...)".
    std::string kind;
    // "started with an empty store": what the game does after a move aside.
    std::string fresh_start;
    // "a new store": what readable rows are carried into.
    std::string fresh_file;
    // Makes the tables of a new file. IF NOT EXISTS, so that it holds
    // however many games create the file at once.
    std::string create_sql;
    // Throws SqliteError(SQLITE_NOTADB, why) when the tables are not this
    // kind of database. It runs on the checks' connections too; its last run
    // is on the connection the game uses, inside the start-up transaction,
    // after a new file's tables are made. The store reads its values here.
    std::function<void(SqliteConnection&)> verify;
    // Set on the connection before the start-up transaction (journal mode).
    std::vector<std::string> pragmas;

    // A file that SQLite reads whole but that the game will not keep as it
    // is (rows it cannot take, a header it will not write) is still set
    // aside, but what can be read is carried into the new file:
    // - unkept: after a verify that passed, the rows that verify had to
    //   leave out, named ("\"Level5\" holds text, not a 32-bit integer"),
    //   or empty when every row could be taken; may be unset;
    // - take: reads every row the game can take from the old file;
    // - put: writes them into the new one, inside its first transaction,
    //   and says what it carried ("its 999 values").
    std::function<std::string()> unkept;
    std::function<void(SqliteConnection& old_file)> take;
    std::function<std::string(SqliteConnection& new_file)> put;
};

// Keeps a shared lock on a database file for as long as a game uses it, so
// that a game starting meanwhile knows the file is in use and leaves its
// journals to SQLite rather than judging a copy of a file that is being
// written.
class FileInUse {
public:
    FileInUse() = default;
    explicit FileInUse(int fd) : fd_(fd) {}
    ~FileInUse();
    FileInUse(FileInUse&& other) noexcept;
    FileInUse& operator=(FileInUse&& other) noexcept;
    FileInUse(const FileInUse&) = delete;
    FileInUse& operator=(const FileInUse&) = delete;

    int fd() const { return fd_; }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// An open database file of the game, checked and ready to use.
struct OpenedDatabase {
    FileInUse in_use;  // before the connection, so it is released after it closes
    std::unique_ptr<SqliteConnection> connection;
    // Empty, or the error line for the log: what was wrong with the file
    // found, naming it and where it was moved.
    std::string aside_line;
    // SQLite could only open the file for reading (a write-protected file).
    bool read_only = false;
};

// Opens `file` for the game, creating it when missing. Safe against other
// games starting or running at the same time on the same data dir: start-ups
// take turns under a lock on the dir (with a bounded wait), and the tables
// are made in one exclusive transaction.
//
// A file that cannot be this kind of database is moved aside with its
// journal files (move_aside_as_corrupt) and a new one is made; aside_line
// then names both paths. When SQLite still reads the file whole, what the
// game can take from it is carried into the new one (see DatabaseShape). A
// name beside it that is no journal file (a pipe, a directory, a link) is
// set aside alone (move_sidecar_aside) and the file is kept: such a name
// cannot hold anything SQLite needs. Before anything can write to it, a file is
// judged by its type (a pipe, a directory, a link to nothing are refused
// without being opened, so nothing can block), by its header (format and
// version bytes this SQLite cannot write), and by SQLite's full integrity
// check of the file as it lies. When that check fails beside a -wal or
// -journal, the main file may only be half way through taking them in, so
// a copy of the three is checked as SQLite would replay them. What is moved
// aside is therefore byte for byte what was found, journals included.
//
// Throws DataDirError naming the file for any other trouble (no
// permission, a full disk, a file that will not move).
OpenedDatabase open_database_file(const std::filesystem::path& file, const DatabaseShape& shape,
                                  std::chrono::system_clock::time_point now);

}  // namespace platform
