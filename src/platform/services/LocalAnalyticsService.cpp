/*
 * Stores events in a database file from a background thread. record() stamps an event and adds it
 * to pending_; run_writer() swaps that queue out and feeds it to write_chunk() in pieces, which
 * appends them and books the result. mutex_ guards the queue, counters and failure texts, and is
 * released during disk work. queued_ and handled_ count events since the start, and flush()
 * compares them to know when its events are through. Without a writer thread, record() calls
 * write_chunk() itself.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/services/ServiceError.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"

namespace platform {

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& data_dir, bool fail,
                                             std::chrono::system_clock::time_point now)
    : file_(data_dir / AnalyticsLog::kFileName), fail_(fail) {
    try {
        ensure_writable_data_dir(data_dir);
        log_ = std::make_unique<AnalyticsLog>(file_, now);
    } catch (const DataDirError& error) {
        throw ServiceError(error.what());
    }
    // The read-only message below replaces an aside line if there are both.
    startup_error_ = log_->aside_line();
    if (log_->read_only()) {
        startup_error_ = "analytics file " + file_.string() +
                         " opens read-only; the events of this session cannot be stored";
    }
    // Started as the last step: an exception leaving the constructor with the thread running would
    // destroy a joinable std::thread, which ends the program.
    if constexpr (kWriterThread) writer_ = std::thread([this] { run_writer(); });
}

LocalAnalyticsService::~LocalAnalyticsService() {
    if (!writer_.joinable()) return;
    {
        // Set under the lock so that the change cannot fall between the writer's check of
        // stopping_ and its sleep; the wake-up would be missed and join() would hang.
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
    // Stamped here, so the stored time is that of the event and not of the later commit.
    AnalyticsLog::Event event{event_name, std::chrono::system_clock::now()};
    if constexpr (!kWriterThread) {
        // No thread to hand it to: the event is its own commit, at once.
        {
            const std::lock_guard lock(mutex_);
            ++queued_;
        }
        write_chunk(&event, 1);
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
    // The target is fixed on entry, so events recorded while waiting do not prolong the wait: with
    // queued_ at 7, it ends once handled_ reaches 7.
    const std::uint64_t target = queued_;
    batch_written_.wait(lock, [&] { return handled_ >= target; });
}

std::string LocalAnalyticsService::write_error() const {
    const std::lock_guard lock(mutex_);
    return write_error_;
}

std::string LocalAnalyticsService::take_loss_report(bool final) {
    const std::lock_guard lock(mutex_);
    // Example: 12 events lost to a full disk give a line at once; 5 more lost for the same reason
    // stay silent. A successful write clears reported_failure_, and the next call reports those 5.
    if (lost_unreported_ == 0 || (!final && reported_failure_ == last_failure_)) {
        return {};
    }
    const std::string report = "cannot write analytics to " + file_.string() + ": " +
                               last_failure_ + "; " + std::to_string(lost_unreported_) +
                               (lost_unreported_ == 1 ? " event" : " events") + " lost";
    lost_unreported_ = 0;
    reported_failure_ = last_failure_;
    return report;
}

std::uint64_t LocalAnalyticsService::commits() const {
    const std::lock_guard lock(mutex_);
    return commits_;
}

void LocalAnalyticsService::run_writer() {
    // Events taken from the queue, written from `next` on in commits of at
    // most kMaxEventsPerCommit. Swapping hands the emptied buffer back to
    // record(), so neither side reallocates in the steady state.
    std::vector<AnalyticsLog::Event> taken;
    std::size_t next = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (next == taken.size()) {
            taken.clear();
            next = 0;
            queue_filled_.wait(lock, [&] { return !pending_.empty() || stopping_; });
            // The queue is checked rather than stopping_, so a stop with events still queued
            // writes them first.
            if (pending_.empty()) {
                return;  // stopping, and everything is written
            }
            taken.swap(pending_);
        }
        lock.unlock();
        // A batch of 2500 goes out as 1000, 1000 and 500; if the deadline cuts a commit short,
        // next moves on by what was written and the rest follows.
        next += write_chunk(&taken[next], std::min(taken.size() - next, kMaxEventsPerCommit));
        lock.lock();
        batch_written_.notify_all();
    }
}

std::size_t LocalAnalyticsService::write_chunk(const AnalyticsLog::Event* events, std::size_t count) {
    std::size_t done = 0;
    std::string failure;
    try {
        done = log_->append(events, count, std::chrono::steady_clock::now() + kMaxCommitDelay);
    } catch (const std::exception& error) {
        failure = error.what();
        // A failed append wrote none, yet the whole chunk counts as handled; otherwise flush()
        // would wait for ever and the writer would retry the same events.
        done = count;
    }
    const std::lock_guard lock(mutex_);
    if (!failure.empty()) {
        if (write_error_.empty()) {
            write_error_ = "cannot write analytics to " + file_.string() + ": " + failure;
        }
        last_failure_ = failure;
        lost_unreported_ += done;
    } else {
        ++commits_;
        reported_failure_.clear();  // the run of failures is over
    }
    handled_ += done;
    return done;
}

}  // namespace platform
