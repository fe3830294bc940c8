#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A write that could not be made durable. Raised rather than swallowed,
// because the caller was promised the value is on disk when set_int returns.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message);
    ~StoreError() override;
};

}  // namespace platform
