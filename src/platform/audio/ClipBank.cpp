#include "platform/audio/ClipBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The makers give way to whatever else the game is doing as it starts (the
// window, its first pictures): a scene that needs a clip waits for it, and
// the maker then has the processor to itself.
void give_way() {
#if defined(__linux__)
    // Linux keeps a nice value per thread; failing to set one changes nothing.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

// The queue the workers share: each takes the next job not taken yet.
struct ClipBank::Work {
    std::atomic<bool> stop{false};
    std::vector<std::pair<std::string, ClipJob>> jobs;
    std::vector<std::promise<AudioClipPtr>> results;
    std::atomic<std::size_t> next{0};
};

ClipBank::~ClipBank() {
    if (work_) work_->stop = true;
    for (std::thread& worker : workers_) worker.join();
}

void ClipBank::add(AudioClipPtr clip) {
    const std::string name = clip->name;
    clips_[name] = Entry{std::move(clip), {}};
}

void ClipBank::make_in_background(std::vector<std::pair<std::string, ClipJob>> jobs, unsigned threads) {
    auto work = std::make_shared<Work>();
    work->jobs = std::move(jobs);
    work->results.resize(work->jobs.size());
    // Taken before any worker runs, so that none sets a result being taken.
    std::vector<std::shared_future<AudioClipPtr>> futures;
    for (auto& result : work->results) futures.push_back(result.get_future().share());
    work_ = work;
    const auto worker = [work] {
        give_way();
        for (std::size_t i = work->next++; i < work->jobs.size(); i = work->next++) {
            if (work->stop) {
                work->results[i].set_value(nullptr);
                continue;
            }
            try {
                work->results[i].set_value(work->jobs[i].second(work->stop));
            } catch (...) {
                work->results[i].set_exception(std::current_exception());
            }
        }
    };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    const std::size_t count = std::min<std::size_t>(threads, work->jobs.size());
    for (std::size_t t = 0; t < count; ++t) {
        try {
            workers_.emplace_back(worker);
        } catch (const std::system_error&) {
            break;  // as many as the system gives; none, and they wait for the frames
        }
    }
#else
    (void)threads;
#endif
    if (workers_.empty()) {
        for (auto& [name, job] : work->jobs) {
            clips_[name] = Entry{nullptr, {}, std::move(job)};
            queue_.push_back(name);
        }
        return;
    }
    for (std::size_t i = 0; i < work->jobs.size(); ++i) clips_[work->jobs[i].first] = Entry{nullptr, futures[i], {}};
}

void ClipBank::make_now(Entry& entry) {
    static const std::atomic<bool> kWanted{false};
    const ClipJob job = std::exchange(entry.later, nullptr);
    entry.clip = job(kWanted);
}

void ClipBank::work_between_frames() {
    while (queue_next_ < queue_.size()) {
        auto it = clips_.find(queue_[queue_next_++]);
        if (it != clips_.end() && it->second.later) {
            make_now(it->second);
            return;
        }
    }
}

AudioClipPtr ClipBank::get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.later) make_now(entry);
    if (entry.pending.valid()) {
        entry.clip = entry.pending.get();  // a job's own failure surfaces here
        entry.pending = {};
    }
    return entry.clip;
}

bool ClipBank::ready(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    const Entry& entry = it->second;
    if (entry.later) return false;
    return !entry.pending.valid() || entry.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace platform
