/*
 * Hands the message to std::runtime_error, whose what() returns it.
 */
#include "platform/services/ServiceError.h"

namespace platform {

ServiceError::ServiceError(const std::string& message) : std::runtime_error(message) {}

ServiceError::~ServiceError() = default;

}  // namespace platform
