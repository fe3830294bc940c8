#include "platform/core/SequenceScheduler.h"

#include <algorithm>

namespace platform {

namespace {
// Game time is a sum of float frame times; allow for its rounding so a wait of
// exactly 3 s at 60 fps ends on frame 180, not 181.
constexpr double kClockSlack = 1e-6;
}  // namespace

bool SequenceScheduler::step(Entry& entry, double now) {
    running_.push_back({entry.owner, false});
    entry.handle.resume();  // never throws: the promise keeps the body's error
    const bool stopped = running_.back().stopped;
    running_.pop_back();
    auto& promise = entry.handle.promise();
    if (stopped && !entry.handle.done()) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    if (entry.handle.done()) {
        std::exception_ptr error = promise.error;
        entry.handle.destroy();
        entry.handle = {};
        if (error) std::rethrow_exception(error);
        return false;
    }
    entry.wake_at = now + promise.wait;
    return true;
}

void SequenceScheduler::start(Component& owner, Sequence sequence, double now) {
    Entry entry{&owner, sequence.release(), 0.0};
    if (!entry.handle) return;
    if (step(entry, now)) entries_.push_back(entry);
}

void SequenceScheduler::resume_due(double now) {
    // Walk by position over the entries present at the start; a body may start
    // new sequences (appended) or stop others (their handle is cleared).
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (!entries_[i].handle || entries_[i].wake_at > now + kClockSlack) continue;
        Entry entry = entries_[i];
        entries_[i].handle = {};  // owned by `entry` while it runs
        if (step(entry, now)) entries_[i] = entry;
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void SequenceScheduler::stop_all_of(const Component& owner) {
    for (auto& r : running_) {
        if (r.owner == &owner) r.stopped = true;
    }
    for (auto& entry : entries_) {
        if (entry.handle && entry.owner == &owner) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

void SequenceScheduler::clear() {
    for (auto& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
    entries_.clear();
}

std::size_t SequenceScheduler::pending() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return static_cast<bool>(e.handle); }));
}

}  // namespace platform
