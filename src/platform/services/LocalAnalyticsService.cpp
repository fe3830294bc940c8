#include "platform/services/LocalAnalyticsService.h"

#include <exception>
#include <utility>

#include "platform/services/ServiceError.h"
#include "platform/store/CorruptFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"
#include "platform/store/SqliteError.h"

namespace platform {
namespace {

std::unique_ptr<AnalyticsLog> open_log(const std::filesystem::path& file) {
    try {
        return std::make_unique<AnalyticsLog>(file);
    } catch (const SqliteError& error) {
        if (error.means_damaged_file()) {
            throw;
        }
        throw ServiceError("cannot open analytics file " + file.string() + ": " + error.what());
    }
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& data_dir, bool fail,
                                             std::chrono::system_clock::time_point now)
    : file_(data_dir / AnalyticsLog::kFileName), fail_(fail) {
    try {
        ensure_writable_data_dir(data_dir);
    } catch (const DataDirError& error) {
        throw ServiceError(error.what());
    }
    try {
        log_ = open_log(file_);
    } catch (const SqliteError& damaged) {
        std::filesystem::path aside;
        try {
            aside = move_aside_as_corrupt(file_, now);
        } catch (const std::filesystem::filesystem_error& rename_error) {
            throw ServiceError("cannot move unreadable analytics file " + file_.string() +
                               " aside: " + rename_error.what());
        }
        startup_error_ = "analytics file " + file_.string() + " is not a readable event log (" +
                         damaged.what() + "); moved it to " + aside.string() +
                         " and started a new one";
        try {
            log_ = open_log(file_);
        } catch (const SqliteError& error) {
            throw ServiceError("cannot create analytics file " + file_.string() + ": " +
                               error.what());
        }
    }
    if constexpr (kWriterThread) writer_ = std::thread([this] { run_writer(); });
}

LocalAnalyticsService::~LocalAnalyticsService() {
    if (!writer_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queue_filled_.notify_one();
    writer_.join();
}

void LocalAnalyticsService::record(const std::string& event_name) {
    if (fail_) {
        throw ServiceError(kInjectedFailure);
    }
    AnalyticsLog::Event event{event_name, std::chrono::system_clock::now()};
    if constexpr (!kWriterThread) {
        std::vector<AnalyticsLog::Event> batch{std::move(event)};
        write(batch);
        return;
    }
    bool was_empty = false;
    {
        const std::lock_guard lock(mutex_);
        was_empty = pending_.empty();
        pending_.push_back(std::move(event));
        ++queued_;
    }
    // The writer only sleeps on an empty queue, so only the first event after
    // that needs to wake it.
    if (was_empty) {
        queue_filled_.notify_one();
    }
}

void LocalAnalyticsService::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = queued_;
    batch_written_.wait(lock, [&] { return handled_ >= target; });
}

std::string LocalAnalyticsService::write_error() const {
    const std::lock_guard lock(mutex_);
    return write_error_;
}

void LocalAnalyticsService::run_writer() {
    std::vector<AnalyticsLog::Event> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        queue_filled_.wait(lock, [&] { return !pending_.empty() || stopping_; });
        if (pending_.empty()) {
            return;  // stopping, and everything is written
        }
        // Swapping hands the emptied buffer back to record(), so neither
        // side reallocates in the steady state.
        batch.swap(pending_);
        lock.unlock();
        write(batch);
        lock.lock();
        batch_written_.notify_all();
    }
}

void LocalAnalyticsService::write(std::vector<AnalyticsLog::Event>& batch) {
    std::string failure;
    try {
        log_->append(batch);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const std::uint64_t written = batch.size();
    batch.clear();
    const std::lock_guard lock(mutex_);
    if (!failure.empty() && write_error_.empty()) {
        write_error_ = "cannot write analytics to " + file_.string() + ": " + failure;
    }
    if constexpr (!kWriterThread) queued_ += written;
    handled_ += written;
}

}  // namespace platform
