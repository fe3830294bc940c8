#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Makes one clip on a worker thread. It should give up (and may return null)
// once `stop` is requested: the bank is going away.
using ClipJob = std::function<AudioClipPtr(std::stop_token stop)>;

// The clips the app made at start-up, by name; scenes take theirs from here.
// Clips can be made on threads of the bank's own while the game starts: a
// scene that asks for one not finished yet waits for it, so every run gets
// the very same clips whatever the timing.
class ClipBank {
public:
    ClipBank() = default;
    ~ClipBank();  // jobs not started are dropped; running ones are asked to stop
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    void add(AudioClipPtr clip);
    // Starts making the named clips on `threads` threads (at least one), in
    // the order given: put first what the first scene needs.
    void make_in_background(std::vector<std::pair<std::string, ClipJob>> jobs, unsigned threads);

    // Null when there is no such clip: its source then plays nothing. Waits
    // for a clip still being made.
    AudioClipPtr get(std::string_view name) const;
    // Whether get() would return without waiting.
    bool ready(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

private:
    struct Entry {
        AudioClipPtr clip;
        std::shared_future<AudioClipPtr> pending;  // valid until collected
    };
    struct Work;

    // Collecting a finished clip changes the entry, not what the bank holds.
    mutable std::map<std::string, Entry, std::less<>> clips_;
    std::shared_ptr<Work> work_;
    std::vector<std::jthread> workers_;  // last: they stop before the rest goes
};

}  // namespace platform
