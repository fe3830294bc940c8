#pragma once

#include <cstdint>

// Process-wide values that are never stored.
struct StaticVariables {
    // Number of the level chosen on the level selection screen (1-based); 0 until one is.
    static inline std::int32_t MaxLevels = 0;
    // Gate for the music, ambient loops, click and horn.
    static inline bool soundsEnabled = true;

    static void reset_for_tests() {
        MaxLevels = 0;
        soundsEnabled = true;
    }
};
