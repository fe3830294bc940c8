/*
 * Hands the message to std::runtime_error, whose what() returns it.
 */
#include "platform/store/StoreError.h"

namespace platform {

StoreError::StoreError(const std::string& message) : std::runtime_error(message) {}

StoreError::~StoreError() = default;

}  // namespace platform
