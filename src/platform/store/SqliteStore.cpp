#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <limits>
#include <vector>

#include "platform/store/DatabaseFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteError.h"
#include "platform/store/StoreError.h"

namespace platform {
namespace {

// Keys are blobs: the bytes of the key exactly, compared byte for byte, so
// "Level" and "level" differ and no text conversion can merge two keys.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key BLOB PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM kv WHERE key = ?1";

using Values = std::map<std::string, std::int32_t, std::less<>>;

// A key as an error line shows it: printable ASCII as it is, other bytes
// as \xNN, and a long one cut short.
std::string shown_key(std::string_view key) {
    constexpr std::size_t kMostShown = 40;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < key.size() && i < kMostShown; ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out + (key.size() > kMostShown ? "...\"" : "\"");
}

const char* type_name(int type) {
    switch (type) {
    case SQLITE_INTEGER: return "an integer beyond 32 bits";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "nothing";
    }
}

// Reads every value the game can take into `values`, refusing a file that
// is not a store; each row it cannot take (a value that is no 32-bit
// integer) is left out and, with `odd` given, named there.
void read_values(SqliteConnection& connection, Values& values, std::vector<std::string>* odd) {
    if (connection.table_columns("kv") != std::vector<std::string>{"key", "value"}) {
        throw SqliteError(SQLITE_NOTADB, "no key/value table in it");
    }
    values.clear();
    SqliteStatement all = connection.prepare("SELECT key, value FROM kv");
    while (all.step()) {
        const std::int64_t value = all.column_int64(1);
        const int type = all.column_type(1);
        if (type != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            if (odd != nullptr) {
                odd->push_back(shown_key(all.column_bytes(0)) + " holds " + type_name(type));
            }
            continue;
        }
        values.insert_or_assign(std::string(all.column_bytes(0)), static_cast<std::int32_t>(value));
    }
}

// "\"Level5\" holds text, not a 32-bit integer", the first few by name.
std::string odd_rows_text(const std::vector<std::string>& odd) {
    constexpr std::size_t kMostNamed = 3;
    std::string text;
    for (std::size_t i = 0; i < odd.size() && i < kMostNamed; ++i) text += (i == 0 ? "" : ", ") + odd[i];
    if (odd.size() > kMostNamed) text += " and " + std::to_string(odd.size() - kMostNamed) + " more";
    return text + (odd.size() == 1 ? ", not a 32-bit integer" : ", not 32-bit integers");
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, OpenedDatabase opened, Values values)
    : file_(std::move(file)),
      opened_(std::move(opened)),
      values_(std::move(values)),
      upsert_(opened_.connection->prepare(kUpsert)),
      erase_(opened_.connection->prepare(kErase)),
      begin_(opened_.connection->prepare("BEGIN IMMEDIATE")),
      commit_(opened_.connection->prepare("COMMIT")),
      rollback_(opened_.connection->prepare("ROLLBACK")) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& data_dir,
                                               std::string* error_log_line,
                                               std::chrono::system_clock::time_point now) {
    if (error_log_line != nullptr) {
        error_log_line->clear();
    }
    ensure_writable_data_dir(data_dir);
    const std::filesystem::path file = data_dir / kFileName;
    Values values;
    std::vector<std::string> odd;  // what the last verify left out
    Values carried;
    DatabaseShape shape;
    shape.what = "store";
    shape.kind = "a readable store";
    shape.fresh_start = "started with an empty store";
    shape.fresh_file = "a new store";
    shape.create_sql = kCreateTable;
    shape.verify = [&](SqliteConnection& connection) {
        odd.clear();
        read_values(connection, values, &odd);
    };
    shape.unkept = [&] { return odd.empty() ? std::string() : odd_rows_text(odd); };
    shape.take = [&](SqliteConnection& old_file) { read_values(old_file, carried, nullptr); };
    shape.put = [&](SqliteConnection& new_file) {
        SqliteStatement insert = new_file.prepare(kUpsert);
        for (const auto& [key, value] : carried) {
            insert.bind_blob(1, key);
            insert.bind_int64(2, value);
            insert.run();
        }
        return "its " + std::to_string(carried.size()) + (carried.size() == 1 ? " value" : " values");
    };
    // WAL with a full sync on every commit: durable, and cheaper than a
    // rollback journal, which needs more syncs per commit.
    shape.pragmas = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"};
    OpenedDatabase opened = open_database_file(file, shape, now);
    if (opened.read_only) {
        throw DataDirError("cannot write store " + file.string() +
                           ": it opens read-only; the game could save nothing");
    }
    if (error_log_line != nullptr) {
        *error_log_line = opened.aside_line;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(file, std::move(opened), std::move(values)));
}

std::int32_t SqliteStore::get_int(std::string_view key) const {
    const auto found = values_.find(key);
    // A key that was never set reads as 0, just like a stored 0.
    return found == values_.end() ? 0 : found->second;
}

void SqliteStore::set_int(std::string_view key, std::int32_t value) {
    upsert_.bind_blob(1, key);
    upsert_.bind_int64(2, value);
    try {
        upsert_.run();
    } catch (const SqliteError& error) {
        // run skips its own reset when it throws, so the bound key and value are cleared here for
        // the next call.
        upsert_.reset();
        throw StoreError("cannot write to store " + file_.string() + ": " + error.what());
    }
    // Reached only after the write succeeded: if 3 is stored and writing 5 fails, get_int still
    // returns 3.
    values_.insert_or_assign(std::string(key), value);
}

void SqliteStore::write_all(const Writes& writes) {
    if (writes.empty()) return;
    try {
        begin_.run();
    } catch (const SqliteError& error) {
        throw StoreError("cannot write to store " + file_.string() + ": " + error.what());
    }
    try {
        for (const auto& [key, value] : writes) {
            SqliteStatement& statement = value ? upsert_ : erase_;
            statement.bind_blob(1, key);
            if (value) statement.bind_int64(2, *value);
            statement.run();
        }
        commit_.run();
    } catch (const SqliteError& error) {
        upsert_.reset();
        erase_.reset();
        try {
            rollback_.run();
        } catch (const SqliteError&) {
            // SQLite has rolled back on its own (a full disk does that).
        }
        throw StoreError("cannot write to store " + file_.string() + ": " + error.what());
    }
    for (const auto& [key, value] : writes) {
        if (value) {
            values_.insert_or_assign(key, *value);
        } else {
            values_.erase(key);
        }
    }
}

}  // namespace platform
