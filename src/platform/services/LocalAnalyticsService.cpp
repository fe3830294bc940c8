/*
 * Carries events from callers to the log through a queue: record() appends to pending_ under
 * mutex_, and run_writer() swaps the queue out and gives it to write_round(), which does the disk
 * work unlocked and books the outcome under the lock. Refused events pass through keep() into
 * kept_ and lead the next round. flush() takes a numbered ticket and waits for the writer to reach
 * it; kept_events() flushes before it reads the file. Without a writer thread, record() and
 * flush() run write_round() on the caller's thread.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <algorithm>
#include <exception>
#include <iterator>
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
    startup_error_ = log_->aside_line();
    if (log_->read_only()) {
        startup_error_ = "analytics file " + file_.string() +
                         " opens read-only; the events of this session cannot be stored";
    }
    // Started only once log_ is open, since run_writer() uses it without a check; a throw above
    // leaves no thread to join.
    if constexpr (kWriterThread) writer_ = std::thread([this] { run_writer(); });
}

LocalAnalyticsService::~LocalAnalyticsService() {
    if (!writer_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, or the writer could test its wait condition, miss the flag and then
        // sleep through the notify.
        stopping_ = true;
    }
    queue_filled_.notify_one();
    writer_.join();
}

void LocalAnalyticsService::record(const std::string& event_name) {
    if (fail_) {
        throw ServiceError(kInjectedFailure);
    }
    // The time is taken here, not at the write, so an event that waits or is retried keeps its own
    // time.
    AnalyticsLog::Event event{event_name, clock_ ? clock_() : std::chrono::system_clock::now()};
    if constexpr (!kWriterThread) {
        // No thread to hand it to: the event is its own commit, at once.
        std::unique_lock lock(mutex_);
        std::vector<AnalyticsLog::Event> fresh;
        fresh.push_back(std::move(event));
        write_round(fresh, lock);
        return;
    }
    bool was_empty = false;
    {
        const std::lock_guard lock(mutex_);
        was_empty = pending_.empty();
        pending_.push_back(std::move(event));
    }
    // The writer only sleeps on an empty queue, so only the first event after
    // that needs to wake it.
    if (was_empty) {
        queue_filled_.notify_one();
    }
}

std::vector<AnalyticsService::KeptEvent> LocalAnalyticsService::kept_events(const std::vector<std::string>& prefixes,
                                                                            std::int64_t since) {
    // Only the file is read below, so events the disk still refuses after this are absent from the
    // result.
    flush();
    try {
        std::vector<KeptEvent> out;
        for (AnalyticsLog::ReadEvent& event : AnalyticsLog::read(file_, prefixes, since)) {
            out.push_back({std::move(event.name), event.time});
        }
        return out;
    } catch (const std::exception& error) {
        throw ServiceError("cannot read analytics from " + file_.string() + ": " + error.what());
    }
}

void LocalAnalyticsService::flush() {
    std::unique_lock lock(mutex_);
    if constexpr (!kWriterThread) {
        std::vector<AnalyticsLog::Event> none;
        // Even with nothing fresh, the round retries what is in kept_.
        write_round(none, lock);
        return;
    }
    // With 4 flushes asked and done, this ticket is 5 and the wait ends once flushes_done_ reaches
    // 5; one round may satisfy several waiting callers.
    const std::uint64_t ticket = ++flushes_asked_;
    queue_filled_.notify_one();
    batch_written_.wait(lock, [&] { return flushes_done_ >= ticket; });
}

std::string LocalAnalyticsService::write_error() const {
    const std::lock_guard lock(mutex_);
    return write_error_;
}

std::size_t LocalAnalyticsService::kept_count() const {
    const std::lock_guard lock(mutex_);
    // During a retry the events are out of kept_, so retrying_ stands in for them and the count
    // does not dip.
    return kept_.size() + retrying_;
}

std::string LocalAnalyticsService::take_loss_report(bool final) {
    const std::lock_guard lock(mutex_);
    const auto events = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " event" : " events"); };
    const std::string prefix = "cannot write analytics to " + file_.string() + ": " + last_failure_ + "; ";
    if (final && !kept_.empty()) {
        // The session ends: what the disk never took is lost.
        lost_unreported_ += kept_.size();
        kept_.clear();
    }
    // One line per reason: a repeat of the same failure stays silent, a different one is reported.
    if (!final && failing_ && reported_failure_ != last_failure_) {
        reported_failure_ = last_failure_;
        return prefix + events(kept_.size()) + " kept to try again";
    }
    // Losses wait until writing works again or the session ends. A successful round leaves
    // last_failure_ alone, so the prefix can still name the reason.
    if (lost_unreported_ > 0 && (final || !failing_)) {
        const std::string report = prefix + events(lost_unreported_) + " lost";
        lost_unreported_ = 0;
        reported_failure_ = last_failure_;
        return report;
    }
    return {};
}

std::uint64_t LocalAnalyticsService::commits() const {
    const std::lock_guard lock(mutex_);
    return commits_;
}

void LocalAnalyticsService::run_writer() {
    // Events taken from the queue. Swapping hands emptied buffers back to
    // record(), so neither side reallocates in the steady state.
    std::vector<AnalyticsLog::Event> fresh;
    std::unique_lock lock(mutex_);
    const auto work = [&] { return !pending_.empty() || stopping_ || flushes_asked_ > flushes_done_; };
    for (;;) {
        if (kept_.empty()) {
            queue_filled_.wait(lock, work);
        } else {
            // Kept events are tried again now and then, new events or not.
            queue_filled_.wait_for(lock, kRetryKeptEvery, work);
        }
        // Copied in the same lock hold that takes pending_: a flush asked during the disk work may
        // cover events outside this batch, so it must wait for the next round.
        const std::uint64_t flushes = flushes_asked_;
        fresh.swap(pending_);
        write_round(fresh, lock);
        flushes_done_ = flushes;
        batch_written_.notify_all();
        // Events recorded during the disk work cause another round before exit; kept_ alone does
        // not hold up the shutdown.
        if (stopping_ && pending_.empty()) {
            return;  // everything written, or tried once more
        }
    }
}

void LocalAnalyticsService::write_round(std::vector<AnalyticsLog::Event>& fresh, std::unique_lock<std::mutex>& lock) {
    // What the disk refused before goes first, so the file keeps the order.
    std::vector<AnalyticsLog::Event> batch;
    batch.swap(kept_);
    retrying_ = batch.size();
    if (batch.empty()) {
        batch.swap(fresh);
    } else {
        std::move(fresh.begin(), fresh.end(), std::back_inserter(batch));
        fresh.clear();
    }
    // An empty round says nothing about the disk, so failing_ and the counters stay as they are.
    if (batch.empty()) return;
    lock.unlock();
    std::size_t written = 0;
    std::uint64_t commits = 0;
    std::string failure;
    while (written < batch.size()) {
        try {
            // Advances by what append() reports, which may be less than asked. If no delay cuts a
            // commit short, 2500 events go as 1000, 1000 and 500. A throw leaves `written`
            // unchanged, so that call's events count as refused.
            written += log_->append(&batch[written], std::min(batch.size() - written, kMaxEventsPerCommit),
                                    std::chrono::steady_clock::now() + kMaxCommitDelay);
            ++commits;
        } catch (const std::exception& error) {
            failure = error.what();
            break;
        }
    }
    lock.lock();
    retrying_ = 0;
    commits_ += commits;
    if (failure.empty()) {
        failing_ = false;
        reported_failure_.clear();  // the run of failures is over
    } else {
        if (write_error_.empty()) {
            write_error_ = "cannot write analytics to " + file_.string() + ": " + failure;
        }
        failing_ = true;
        last_failure_ = failure;
        // Drops the part already written, or the retry would store it twice: a failure after 1000
        // of 2500 keeps 1500.
        batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(written));
        keep(std::move(batch));
    }
    batch.clear();
    // Returns the larger buffer through `fresh`, which run_writer() swaps with pending_ on its
    // next turn.
    if (fresh.capacity() < batch.capacity()) fresh.swap(batch);
}

void LocalAnalyticsService::keep(std::vector<AnalyticsLog::Event>&& refused) {
    // Only the writer keeps events, and it took the kept ones out for this
    // round, into `refused`: that is all there is to keep.
    kept_ = std::move(refused);
    if (kept_.size() > kMaxKeptEvents) {
        // With 10250 refused events, the 250 at the front, the oldest, are dropped and counted as
        // lost.
        const std::size_t dropped = kept_.size() - kMaxKeptEvents;
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(dropped));
        lost_unreported_ += dropped;
    }
}

}  // namespace platform
