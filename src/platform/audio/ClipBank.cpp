#include "platform/audio/ClipBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>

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
    std::vector<std::pair<std::string, ClipJob>> jobs;
    std::vector<std::promise<AudioClipPtr>> results;
    std::atomic<std::size_t> next{0};
};

ClipBank::~ClipBank() {
    for (std::jthread& worker : workers_) worker.request_stop();
    workers_.clear();  // joins
}

void ClipBank::add(AudioClipPtr clip) {
    const std::string name = clip->name;
    clips_[name] = Entry{std::move(clip), {}};
}

void ClipBank::make_in_background(std::vector<std::pair<std::string, ClipJob>> jobs, unsigned threads) {
    auto work = std::make_shared<Work>();
    work->jobs = std::move(jobs);
    work->results.resize(work->jobs.size());
    for (std::size_t i = 0; i < work->jobs.size(); ++i) {
        clips_[work->jobs[i].first] = Entry{nullptr, work->results[i].get_future().share()};
    }
    const std::size_t count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(1, work->jobs.size()));
    for (std::size_t t = 0; t < count; ++t) {
        workers_.emplace_back([work](std::stop_token stop) {
            give_way();
            for (std::size_t i = work->next++; i < work->jobs.size(); i = work->next++) {
                if (stop.stop_requested()) {
                    work->results[i].set_value(nullptr);
                    continue;
                }
                try {
                    work->results[i].set_value(work->jobs[i].second(stop));
                } catch (...) {
                    work->results[i].set_exception(std::current_exception());
                }
            }
        });
    }
    work_ = std::move(work);
}

AudioClipPtr ClipBank::get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Entry& entry = it->second;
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
    return !entry.pending.valid() || entry.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace platform
