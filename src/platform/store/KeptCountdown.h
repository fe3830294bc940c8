#pragma once

#include <cstdint>
#include <string>

namespace platform {

class KeyValueStore;

// A wait counted down in seconds of play and kept in the store under one
// key, so that a restart neither forgets nor shortens it: it is written
// when it starts, after every kStoreEverySeconds of play, when it runs out
// and whenever keep() is asked (a scene ending, the app pausing or
// quitting). A kill loses at most kStoreEverySeconds of the count, and
// only ever makes the wait longer. Whole seconds are stored, to the nearest.
class KeptCountdown {
public:
    static constexpr double kStoreEverySeconds = 30.0;

    // `most`: the longest wait; a stored value outside 0..most (written by
    // hand) reads as the nearest end.
    KeptCountdown(std::string key, std::int32_t most);

    // Takes the stored wait as it is now.
    void load(const KeyValueStore& store);
    double remaining() const { return remaining_; }
    bool running() const { return remaining_ > 0.0; }
    const std::string& key() const { return key_; }
    std::int32_t most() const { return most_; }

    // A new wait of `seconds`, written at once into `store` (which may be a
    // StoreChange, so that the wait goes with what started it).
    void start(KeyValueStore& store, std::int32_t seconds);
    // `seconds` of play have passed.
    void pass(KeyValueStore& store, double seconds);
    // Writes what is left when it differs from what was written last.
    void keep(KeyValueStore& store);

private:
    std::int32_t whole_seconds_left() const;

    std::string key_;
    std::int32_t most_;
    double remaining_ = 0.0;
    std::int32_t stored_ = 0;
};

}  // namespace platform
