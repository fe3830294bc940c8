#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

// The quiet screens' one tune (the fun corner, the shop, the prize wheel and
// the level map): each screen's music voice takes it up where the last one
// left it, so going from one to another never starts it again. It stays
// silent while the player's sound setting is off, even where a screen turns
// the listener up.
class Corner_Music : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;

    platform::Ref<AudioIM> Audio{this, "Audio"};

    void start() override;
    void late_update() override;

    // Where the tune goes on from in the next of these screens, in samples
    // of its clip; 0 before any of them has played it.
    static std::size_t carried_sample() { return carried_sample_; }
    static double carried_seconds();
    // Tests start each case from a fresh process state.
    static void reset_for_tests();

private:
    static inline std::size_t carried_sample_ = 0;
    static inline std::string carried_clip_;
    static inline int carried_rate_ = 0;
};
