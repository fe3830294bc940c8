#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/core/SequenceFramePool.h"

namespace platform {

// A delayed sequence: a coroutine that waits on game time between its steps.
//
//   Sequence Move_To_Main_Menu() {
//       co_await wait_seconds(3);
//       scenes().load_scene("Main_Menu_Scene");
//   }
//
// It is handed to Component::start_sequence, which runs it at once up to its
// first wait; the scene's scheduler resumes it after each wait has passed.
class Sequence {
public:
    struct promise_type {
        double wait = 0.0;  // seconds asked by the last co_await
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return SequenceFramePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { SequenceFramePool::release(frame, size); }

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = seconds; }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) { return WaitSeconds{seconds}; }

}  // namespace platform
