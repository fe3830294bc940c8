#pragma once

#include <cstddef>

namespace platform {

// Memory for delayed sequences' coroutine frames. Sequences that restart
// themselves every few frames would otherwise cost an allocation each time;
// freed frames are kept by size and handed out again. Game thread only.
class SequenceFramePool {
public:
    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size) noexcept;
};

}  // namespace platform
