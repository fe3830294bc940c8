#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// What an ad or analytics service raises when a request fails; the game's
// facades catch it so that a failing service never stops play.
struct ServiceError : std::runtime_error {
    explicit ServiceError(const std::string& message);
    ~ServiceError() override;
};

}  // namespace platform
