#pragma once

#include <cstdint>

// In-memory copy of the two user settings, shared by every scene. Made on
// first use and kept for the life of the process.
class Singleton_Cls {
public:
    static Singleton_Cls* Instance();

    std::int32_t Sound_Mode = 0;       // 0 = sound on, 1 = sound off
    std::int32_t quality_Integer = 0;  // graphics quality level 0..5

    // Tests start each case from a fresh process state.
    static void reset_for_tests();

private:
    Singleton_Cls();
    static Singleton_Cls* instance;
};
