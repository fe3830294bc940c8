#include "platform/store/SqliteError.h"

#include <sqlite3.h>

#include <cerrno>

#include "platform/core/SystemReason.h"

namespace platform {

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

SqliteError::~SqliteError() = default;

SqliteError SqliteError::from(sqlite3* db, int result) {
    const int code = result & 0xff;
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    // The system error number is only about this failure for the codes that
    // come from a file operation; for the others it may be left over.
    const bool from_the_file = code == SQLITE_IOERR || code == SQLITE_FULL ||
                               code == SQLITE_CANTOPEN || code == SQLITE_READONLY ||
                               code == SQLITE_PERM;
    const int system_error = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (from_the_file && system_error != 0) {
        message = system_reason(system_error);
    } else if (code == SQLITE_FULL) {
        message = system_reason(ENOSPC);
    }
    return {code, message};
}

bool SqliteError::means_damaged_file() const noexcept {
    return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT || code_ == SQLITE_FORMAT;
}

}  // namespace platform
