/*
 * Owns one prepared statement from compiling to finalizing. Values go in through the bind calls,
 * step advances the statement, and the column calls read the row it stopped on. Failures in
 * preparing, binding and stepping become a SqliteError built from the connection, which therefore
 * has to stay open while the statement is in use.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/store/SqliteError.h"

namespace platform {
namespace {

[[noreturn]] void throw_error(sqlite3* db, int result) { throw SqliteError::from(db, result); }

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed along, so the view need not end in a NUL. The persistent flag tells
    // SQLite that the statement will be kept and reused.
    const int result = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (result != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the handle is finalized here;
        // finalizing a null one does nothing.
        sqlite3_finalize(statement_);
        throw_error(db, result);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// The source is left with null handles, so its destructor finalizes nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the very handle it is about to keep.
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::check_bind(int result) {
    if (result != SQLITE_OK) {
        throw_error(db_, result);
    }
}

void SqliteStatement::bind_blob(int index, std::string_view bytes) {
    // A zero-length blob needs a non-null pointer or SQLite binds NULL.
    static const char kEmpty = 0;
    const char* data = bytes.empty() ? &kEmpty : bytes.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so the caller's buffer may go
    // away before step.
    check_bind(sqlite3_bind_blob64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT));
}

void SqliteStatement::bind_text(int index, std::string_view text) {
    static const char kEmpty = 0;
    const char* data = text.empty() ? &kEmpty : text.data();
    check_bind(sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8));
}

void SqliteStatement::bind_int64(int index, std::int64_t value) {
    check_bind(sqlite3_bind_int64(statement_, index, value));
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // Take the message before reset, which may replace it.
    SqliteError error = SqliteError::from(db_, result);
    sqlite3_reset(statement_);
    throw error;
}

void SqliteStatement::reset() {
    // The return code only repeats the failure of the last step, which step has already thrown.
    // SQLite keeps bindings across a reset, hence the second call.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::run() {
    // Any rows are discarded. If step throws, the reset below is skipped and the values stay bound
    // until the caller resets.
    while (step()) {
    }
    reset();
}

int SqliteStatement::column_type(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::column_int64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::column_bytes(int column) const {
    // Ask for the pointer first: the byte count is only right after it.
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    // A NULL column and an empty blob both give an empty view; column_type tells them apart.
    if (data == nullptr || size <= 0) {
        return {};
    }
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

}  // namespace platform
