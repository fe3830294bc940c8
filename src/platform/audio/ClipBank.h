#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Makes the samples of one clip. It should give up (and may return nothing)
// once `stop` turns true: the bank is going away.
using ClipJob = std::function<std::vector<std::int16_t>(const std::atomic<bool>& stop)>;

// A clip to be made later: its name, its length in samples (known at once)
// and what makes it.
struct ClipOrder {
    std::string name;
    std::size_t length = 0;
    int sample_rate = 22050;
    ClipJob make;
    // A long clip (a tune) is made only once a scene asks for it (its room
    // is kept for when a screen plays it) and never before the first frame
    // is shown (its making takes a while); a short one is also made when
    // nothing asked for waits, so that a sound first played later is ready.
    bool long_clip = false;
};

// The game's clips, by name; scenes take theirs from here. The clips a scene
// asks for are made first, in the order asked; then, while nothing asked
// for waits, the others, except those made only when asked for (a long tune
// that no screen played yet takes no room). Asking never waits: a clip
// still being made is handed out at once with its length, and sounds from
// when its samples are there, so no scene and no frame ever waits for a
// sound. The clips are made on threads of the bank's own; where there are
// none (a browser page), one after each frame.
class ClipBank {
public:
    ClipBank() = default;
    ~ClipBank();  // orders not started are dropped; running ones are asked to stop
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    void add(AudioClipPtr clip);
    // Takes the clips to make on `threads` threads. The first `at_once`
    // short ones asked for (the splash's jingle) are made right away; the
    // rest once the game has shown its first frame (the second frame's end),
    // so that making them takes nothing from the start. With 0 threads, or where the system gives
    // none, they are made between frames.
    void make_in_background(std::vector<ClipOrder> orders, unsigned threads, std::size_t at_once = 1);
    // The engine calls this after every frame: without threads the next clip
    // in line is made now; a clip that could not be made is reported (an
    // error line naming it; it stays silent).
    void work_between_frames();
    // True when the clips are made between frames, for want of threads.
    bool between_frames() const;

    // Null when there is no such clip: its source then plays nothing. Never
    // waits; a clip not made yet is handed out, and made.
    AudioClipPtr get(std::string_view name) const;
    // Whether the clip's samples are there.
    bool ready(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }
    // Makes every clip ordered, asked for or not, and waits until each is
    // made or has failed (tests and tools; never a frame). Without threads,
    // makes them here.
    void finish();

private:
    struct Work;
    void make_next_in_line();

    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::shared_ptr<Work> work_;
    std::vector<std::thread> workers_;
    int frames_ = 0;
};

}  // namespace platform
