#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <limits>
#include <vector>

#include "platform/store/CorruptFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteError.h"
#include "platform/store/StoreError.h"

namespace platform {
namespace {

// Keys are blobs: the bytes of the key exactly, compared byte for byte, so
// "Level" and "level" differ and no text conversion can merge two keys.
constexpr const char* kCreateTable =
    "CREATE TABLE kv (key BLOB PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

using Values = std::map<std::string, std::int32_t, std::less<>>;

// Reads every value, refusing a file that is not wholly a store. Nothing is
// written to an existing file before this has passed, so a file moved aside
// is exactly what was found.
Values checked_values(SqliteConnection& connection) {
    connection.require_intact();
    if (connection.schema_is_empty()) {
        connection.exec(kCreateTable);
        return {};
    }
    if (connection.table_columns("kv") != std::vector<std::string>{"key", "value"}) {
        throw SqliteError(SQLITE_NOTADB, "no key/value table in it");
    }
    Values values;
    SqliteStatement all = connection.prepare("SELECT key, value FROM kv");
    while (all.step()) {
        const std::int64_t value = all.column_int64(1);
        if (all.column_type(1) != SQLITE_INTEGER ||
            value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            throw SqliteError(SQLITE_NOTADB, "a stored value is not a 32-bit integer");
        }
        values.insert_or_assign(std::string(all.column_bytes(0)),
                                static_cast<std::int32_t>(value));
    }
    return values;
}

// WAL with a full sync on every commit: durable, and cheaper than a
// rollback journal, which needs more syncs per commit.
SqliteConnection& made_durable(SqliteConnection& connection) {
    connection.exec("PRAGMA journal_mode = WAL");
    connection.exec("PRAGMA synchronous = FULL");
    return connection;
}

// Throws for a file that is not even a database, before SQLite opens it.
const std::filesystem::path& checked_header(const std::filesystem::path& file) {
    if (!SqliteConnection::looks_like_database(file)) {
        throw SqliteError(SQLITE_NOTADB, "file is not a database");
    }
    return file;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file)
    : file_(std::move(file)),
      connection_(checked_header(file_)),
      values_(checked_values(connection_)),
      upsert_(made_durable(connection_).prepare(kUpsert)) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& data_dir,
                                               std::string* error_log_line,
                                               std::chrono::system_clock::time_point now) {
    if (error_log_line != nullptr) {
        error_log_line->clear();
    }
    ensure_writable_data_dir(data_dir);
    const std::filesystem::path file = data_dir / kFileName;
    try {
        return std::unique_ptr<SqliteStore>(new SqliteStore(file));
    } catch (const SqliteError& error) {
        if (!error.means_damaged_file()) {
            throw DataDirError("cannot open store " + file.string() + ": " + error.what());
        }
        std::filesystem::path aside;
        try {
            aside = move_aside_as_corrupt(file, now);
        } catch (const std::filesystem::filesystem_error& rename_error) {
            throw DataDirError("cannot move unreadable store " + file.string() +
                               " aside: " + rename_error.what());
        }
        if (error_log_line != nullptr) {
            *error_log_line = "store file " + file.string() + " is not a readable store (" +
                              error.what() + "); moved it to " + aside.string() +
                              " and started with an empty store";
        }
    }
    try {
        return std::unique_ptr<SqliteStore>(new SqliteStore(file));
    } catch (const SqliteError& error) {
        throw DataDirError("cannot create store " + file.string() + ": " + error.what());
    }
}

std::int32_t SqliteStore::get_int(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void SqliteStore::set_int(std::string_view key, std::int32_t value) {
    upsert_.bind_blob(1, key);
    upsert_.bind_int64(2, value);
    try {
        upsert_.run();
    } catch (const SqliteError& error) {
        upsert_.reset();
        throw StoreError("cannot write to store " + file_.string() + ": " + error.what());
    }
    values_.insert_or_assign(std::string(key), value);
}

}  // namespace platform
