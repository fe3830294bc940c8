#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"

namespace platform {

// Appends events to <data dir>/analytics.sqlite3. record() only queues the
// event under a lock; a writer thread of its own writes the queue, so a
// frame never waits on the disk. The writer starts on an event as soon as
// it comes and commits at least every kMaxCommitDelay and every
// kMaxEventsPerCommit events, whichever comes first, so that a killed game
// loses at most what the writer had not reached yet. Where the platform has
// no threads (a browser page without cross-origin isolation), record()
// writes its event at once, in a transaction of its own.
//
// Events the disk refuses (a full disk) are kept in memory, in their order,
// up to kMaxKeptEvents (beyond that the oldest go), and go to the file first
// the next time the writer writes: with the next event, every
// kRetryKeptEvery meanwhile, and at flush(). What is still kept when the
// session ends (take_loss_report(true)) is lost, and said.
class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kInjectedFailure = "analytics failure injected";
    static constexpr std::size_t kMaxEventsPerCommit = 1000;
    static constexpr std::chrono::milliseconds kMaxCommitDelay{100};
    static constexpr std::size_t kMaxKeptEvents = 10000;
    static constexpr std::chrono::seconds kRetryKeptEvery{2};

    // Throws ServiceError naming the file when it cannot be opened. A file
    // that is not an event log is moved aside and a new one started;
    // startup_error() then holds a log line naming both paths, as it does
    // for a file that opens read-only. With fail set, every record throws
    // ServiceError(kInjectedFailure).
    explicit LocalAnalyticsService(
        const std::filesystem::path& data_dir, bool fail = false,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // Writes everything still queued, so a normal quit loses nothing.
    ~LocalAnalyticsService() override;

    void record(const std::string& event_name) override;
    // What the file holds, everything recorded so far written first (see
    // flush). Throws ServiceError when the file cannot be read.
    std::vector<KeptEvent> kept_events(const std::vector<std::string>& prefixes, std::int64_t since) override;
    // Where the time an event is recorded at comes from (the system clock
    // until set): the game's wall clock, which a test may set. Read on the
    // thread that records.
    void set_clock(std::function<std::chrono::system_clock::time_point()> clock) { clock_ = std::move(clock); }

    // Returns once the writer has tried to write every event recorded before
    // the call and every event kept from refused writes: written, or kept
    // again (see write_error()).
    void flush();

    const std::filesystem::path& file() const { return file_; }
    const std::string& startup_error() const { return startup_error_; }
    // The first failed batch write since start, empty when none.
    std::string write_error() const;
    // A log line about refused writes since the last line, or empty. A run
    // of failures for one reason is said when it begins ("cannot write
    // analytics to F: no space left on device; 3 events kept to try
    // again"); the events it lost (beyond the bound of those kept) once it
    // ends, when a write succeeds ("...; 12 events lost"). With `final` set,
    // at the end of the session, every event still kept is lost and said
    // so: a full disk or a read-only file does not give a line per event.
    // For the game thread, which owns the log.
    std::string take_loss_report(bool final = false);
    // Events refused by the disk and kept to try again.
    std::size_t kept_count() const;
    // Transactions committed so far.
    std::uint64_t commits() const;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kWriterThread = false;
#else
    static constexpr bool kWriterThread = true;
#endif

private:
    void run_writer();
    // Writes the kept events and then `fresh` (emptied), in commits of at
    // most kMaxEventsPerCommit; what the disk refuses is kept for the next
    // round. Books the outcome; `lock` is held on entry and exit.
    void write_round(std::vector<AnalyticsLog::Event>& fresh, std::unique_lock<std::mutex>& lock);
    // Keeps what a round could not write, dropping the oldest beyond the
    // bound (counted as lost). Under the lock.
    void keep(std::vector<AnalyticsLog::Event>&& refused);

    std::filesystem::path file_;
    bool fail_;
    std::string startup_error_;
    std::unique_ptr<AnalyticsLog> log_;  // used by the writer thread only

    mutable std::mutex mutex_;
    std::condition_variable queue_filled_;
    std::condition_variable batch_written_;
    std::vector<AnalyticsLog::Event> pending_;
    std::vector<AnalyticsLog::Event> kept_;  // refused by the disk, oldest first
    std::size_t retrying_ = 0;               // kept events the writer is trying again now
    std::uint64_t flushes_asked_ = 0;
    std::uint64_t flushes_done_ = 0;
    bool stopping_ = false;
    bool failing_ = false;          // the last write was refused
    std::string write_error_;
    std::string last_failure_;
    std::string reported_failure_;  // the reason already said for the run of failures going on
    std::uint64_t lost_unreported_ = 0;
    std::uint64_t commits_ = 0;

    std::function<std::chrono::system_clock::time_point()> clock_;

    std::thread writer_;  // last, so it starts after everything above exists
};

}  // namespace platform
