#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Makes one clip on a worker thread. It should give up (and may return null)
// once `stop` turns true: the bank is going away.
using ClipJob = std::function<AudioClipPtr(const std::atomic<bool>& stop)>;

// The clips the app made at start-up, by name; scenes take theirs from here.
// Clips can be made on threads of the bank's own while the game starts: a
// scene that asks for one not finished yet waits for it, so every run gets
// the very same clips whatever the timing. Where there are no threads (a
// browser page), they are made one a frame between frames instead, and one
// asked for before its turn is made there and then.
class ClipBank {
public:
    ClipBank() = default;
    ~ClipBank();  // jobs not started are dropped; running ones are asked to stop
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    void add(AudioClipPtr clip);
    // Starts making the named clips on `threads` threads, in the order given:
    // put first what the first scene needs. With 0 threads, or where the
    // system gives none, they are made between frames.
    void make_in_background(std::vector<std::pair<std::string, ClipJob>> jobs, unsigned threads);
    // The engine calls this after every frame: without threads, the next
    // clip in line is made now.
    void work_between_frames();
    // True when the clips are made between frames for want of threads.
    bool between_frames() const { return !queue_.empty(); }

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
        ClipJob later;                             // without threads: still to make
    };
    struct Work;
    static void make_now(Entry& entry);

    // Collecting a finished clip changes the entry, not what the bank holds.
    mutable std::map<std::string, Entry, std::less<>> clips_;
    std::vector<std::string> queue_;  // without threads: the clips in the order to make them
    std::size_t queue_next_ = 0;
    std::shared_ptr<Work> work_;
    std::vector<std::thread> workers_;
};

}  // namespace platform
