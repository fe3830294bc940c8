#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// Why something could not be done, in words for the person at the keyboard
// ("cannot open a window: ...", "t.scn:4: run: ...").
struct Failure {
    std::string message;
};

// A value, or the failure that stands in its place. The one way the app, the
// window, the renderer and the sound output tell each other that something
// could not be done: a start that refuses, a file that cannot be written, a
// device that is not there. What the caller does with a failure (an exit
// code, a log line, playing on without) stays the caller's.
//
//   Expected<std::unique_ptr<SdlWindow>> window = SdlWindow::open(options);
//   if (!window) return window.failure();
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; asking a failure for one is a fault of the caller's.
    T& value() & {
        check();
        return *value_;
    }
    const T& value() const& {
        check();
        return *value_;
    }
    T&& value() && {
        check();
        return std::move(*value_);
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The message of a failure; empty when there is a value.
    const std::string& error() const { return error_; }
    Failure failure() const { return Failure{error_}; }

private:
    void check() const {
        if (!value_) throw std::logic_error("no value, only a failure: " + error_);
    }

    std::optional<T> value_;
    std::string error_;
};

// Done, or the failure that stopped it.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    // The message of a failure; empty when it was done.
    const std::string& error() const { return error_; }
    Failure failure() const { return Failure{error_}; }

private:
    bool failed_ = false;
    std::string error_;
};

}  // namespace platform
