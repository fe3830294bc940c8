#include "platform/core/SequenceFramePool.h"

#include <array>
#include <new>

namespace platform {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the sanitizer see every frame's life
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

// Lives for the whole process, so that a frame freed late in shutdown still
// has somewhere to go.
struct Pool {
    std::array<FreeFrame*, kClasses> heads{};
};

Pool& pool() {
    static Pool* the_pool = new Pool;  // never destroyed: see above
    return *the_pool;
}

std::size_t size_class(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* SequenceFramePool::allocate(std::size_t size) {
    const std::size_t c = size_class(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    FreeFrame*& head = pool().heads[c];
    if (head != nullptr) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    return ::operator new(c * kGrain);
}

void SequenceFramePool::release(void* frame, std::size_t size) noexcept {
    const std::size_t c = size_class(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free_frame = static_cast<FreeFrame*>(frame);
    FreeFrame*& head = pool().heads[c];
    free_frame->next = head;
    head = free_frame;
}

}  // namespace platform
