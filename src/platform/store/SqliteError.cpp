#include "platform/store/SqliteError.h"

#include <sqlite3.h>

namespace platform {

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

SqliteError::~SqliteError() = default;

bool SqliteError::means_damaged_file() const noexcept {
    return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT || code_ == SQLITE_FORMAT;
}

}  // namespace platform
