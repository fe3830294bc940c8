#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace platform {

// A failed SQLite call; code() is the primary result code (SQLITE_NOTADB...)
// so that callers can tell a damaged file from an I/O problem.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    ~SqliteError() override;

    // The error of the last call on `db` that returned `result`. When the
    // operating system said why (a full disk, a missing permission), its
    // reason is the message: "no space left on device" says more than
    // "disk I/O error".
    static SqliteError from(sqlite3* db, int result);

    int code() const noexcept { return code_; }
    // The file is there but is not a database we can read (as opposed to a
    // file we may not open, or a full disk).
    bool means_damaged_file() const noexcept;

private:
    int code_;
};

}  // namespace platform
