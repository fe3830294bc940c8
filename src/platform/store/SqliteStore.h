#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/DatabaseFile.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStatement.h"

namespace platform {

// The player's store in <data dir>/store.sqlite3. Every set_int is committed
// with a full sync before it returns, so a killed process keeps every value
// it was told was written. Reads come from a copy loaded at open, so a frame
// never waits on the disk to read. One thread only.
class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "store.sqlite3";

    // Creates the data dir when missing; throws DataDirError naming the path
    // when it cannot be used (a full disk, a write-protected store file). A
    // store file that cannot be read is moved aside with its journals (see
    // open_database_file) and the store starts empty; the text for the
    // error log line, naming both paths, then goes to *error_log_line
    // (which is cleared otherwise). Safe with another game starting or
    // running on the same data dir.
    static std::unique_ptr<SqliteStore> open(
        const std::filesystem::path& data_dir, std::string* error_log_line = nullptr,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    std::int32_t get_int(std::string_view key) const override;
    // Throws StoreError when the value could not be committed; the previous
    // value then stays in force.
    void set_int(std::string_view key, std::int32_t value) override;
    // One transaction, committed with a full sync: all or nothing, even
    // when killed half way. Throws StoreError; the old values then stay.
    void write_all(const Writes& writes) override;
    Entries entries() const override { return {values_.begin(), values_.end()}; }

    const std::filesystem::path& file() const { return file_; }

private:
    SqliteStore(std::filesystem::path file, OpenedDatabase opened,
                std::map<std::string, std::int32_t, std::less<>> values);

    std::filesystem::path file_;
    OpenedDatabase opened_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace platform
