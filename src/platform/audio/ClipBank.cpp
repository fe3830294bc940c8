#include "platform/audio/ClipBank.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The makers give way to whatever else the game is doing as it starts (the
// window, its first pictures): nothing waits for a clip, so the sound can
// come a moment later.
[[maybe_unused]] void give_way() {
#if defined(__linux__)
    // Linux keeps a nice value per thread; failing to set one changes nothing.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

// What the makers share: the orders, the line of those not started (the ones
// asked for moved to its front), and what went wrong, for the frame to report.
struct ClipBank::Work {
    std::atomic<bool> stop{false};
    std::vector<ClipOrder> orders;
    std::vector<std::shared_ptr<AudioClip>> clips;  // one per order
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::size_t> line;  // guarded by mutex
    std::size_t finished = 0;       // guarded by mutex
    std::vector<std::string> failures;  // guarded by mutex
    std::size_t at_once = 0;  // orders a worker may take before the first frame is shown
    std::size_t taken = 0;    // guarded by mutex
    bool shown = false;       // guarded by mutex: the first frame is shown (or the clips are wanted now)

    std::vector<bool> asked;  // guarded by mutex: in line, being made or made

    // Past the asked for, the first order made anyway and not yet begun.
    bool next_unasked(std::size_t& index) const {
        for (std::size_t i = 0; i < orders.size(); ++i) {
            if (!asked[i] && !orders[i].long_clip) {
                index = i;
                return true;
            }
        }
        return false;
    }

    // Before the first frame is shown, the first short clip in line (a long
    // tune's making would take the processor from the start).
    bool first_short(std::size_t& at) const {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!orders[line[i]].long_clip) {
                at = i;
                return true;
            }
        }
        return false;
    }

    // The next order: those asked for first, then the others made anyway. A
    // worker waits for one (false once the bank goes away); until the first
    // frame is shown it takes only the first `at_once` short ones asked for.
    // Told not to wait (between frames), gives nothing when there is none.
    bool take(std::size_t& index, bool wait = true) {
        std::unique_lock lock(mutex);
        std::size_t unasked = 0;
        std::size_t at = 0;
        const auto free = [&] {
            if (!shown) return taken < at_once && first_short(at);
            at = 0;
            return !line.empty() || next_unasked(unasked);
        };
        if (wait) {
            changed.wait(lock, [&] { return stop || free(); });
        }
        if (stop || !free()) return false;
        if (at < line.size()) {
            index = line[at];
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            index = unasked;
            asked[index] = true;
        }
        ++taken;
        return true;
    }

    // Puts the order in line, the first time it is asked for.
    void ask(std::size_t index) {
        std::lock_guard lock(mutex);
        if (asked[index]) return;
        asked[index] = true;
        line.push_back(index);
        changed.notify_all();
    }

    void show() {
        std::lock_guard lock(mutex);
        shown = true;
        changed.notify_all();
    }

    void make(std::size_t index) {
        const ClipOrder& order = orders[index];
        std::string failure;
        try {
            std::vector<std::int16_t> samples = order.make(stop);
            const std::size_t made = samples.size();
            if (!stop && !clips[index]->fill(std::move(samples))) {
                failure = "came out " + std::to_string(made) + " samples long, not " + std::to_string(order.length);
            }
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "an unknown error";
        }
        std::lock_guard lock(mutex);
        if (!failure.empty() && !stop) {
            failures.push_back("Sound: the clip '" + order.name + "' could not be made (" + failure +
                               "); it stays silent");
        }
        ++finished;
        changed.notify_all();
    }

};

ClipBank::~ClipBank() {
    if (work_) {
        std::lock_guard lock(work_->mutex);
        work_->stop = true;
        work_->changed.notify_all();
    }
    for (std::thread& worker : workers_) worker.join();
}

void ClipBank::add(AudioClipPtr clip) {
    const std::string name = clip->name;
    clips_[name] = std::move(clip);
}

void ClipBank::make_in_background(std::vector<ClipOrder> orders, unsigned threads, std::size_t at_once) {
    auto work = std::make_shared<Work>();
    work->orders = std::move(orders);
    work->at_once = at_once;
    for (std::size_t i = 0; i < work->orders.size(); ++i) {
        const ClipOrder& order = work->orders[i];
        auto clip = std::make_shared<AudioClip>(order.name, order.length, order.sample_rate);
        clips_[order.name] = clip;
        work->clips.push_back(std::move(clip));
    }
    work->asked.assign(work->orders.size(), false);
    work_ = work;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    const std::size_t count = std::min<std::size_t>(threads, work->orders.size());
    for (std::size_t t = 0; t < count; ++t) {
        try {
            workers_.emplace_back([work] {
                give_way();
                for (std::size_t index = 0; work->take(index);) work->make(index);
            });
        } catch (const std::system_error&) {
            break;  // as many as the system gives; none, and they are made between frames
        }
    }
#else
    (void)threads;
#endif
}

bool ClipBank::between_frames() const { return work_ && workers_.empty(); }

void ClipBank::make_next_in_line() {
    std::size_t index = 0;
    if (work_->take(index, false)) work_->make(index);
}

void ClipBank::work_between_frames() {
    if (!work_) return;
    // The first frame is drawn and shown between its end and the second's.
    if (++frames_ == 2) work_->show();
    if (workers_.empty()) make_next_in_line();
    std::vector<std::string> failures;
    {
        std::lock_guard lock(work_->mutex);
        failures.swap(work_->failures);
    }
    for (const std::string& failure : failures) log_error(failure);
}

AudioClipPtr ClipBank::get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    if (work_ && !it->second->ready()) {
        for (std::size_t i = 0; i < work_->clips.size(); ++i) {
            if (work_->clips[i] == it->second) work_->ask(i);
        }
    }
    return it->second;
}

bool ClipBank::ready(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second->ready();
}

void ClipBank::finish() {
    if (!work_) return;
    work_->show();
    for (std::size_t i = 0; i < work_->orders.size(); ++i) work_->ask(i);
    if (workers_.empty()) {
        std::size_t index = 0;
        while (work_->take(index, false)) work_->make(index);
        return;
    }
    std::unique_lock lock(work_->mutex);
    work_->changed.wait(lock, [&] { return work_->finished == work_->orders.size(); });
}

}  // namespace platform
