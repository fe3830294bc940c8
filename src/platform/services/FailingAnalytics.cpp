/*
 * Keeps the message from construction and throws it for each event, without looking at the name.
 */
#include "platform/services/FailingAnalytics.h"

#include <utility>

#include "platform/services/ServiceError.h"

namespace platform {

FailingAnalytics::FailingAnalytics(std::string message) : message_(std::move(message)) {}

void FailingAnalytics::record(const std::string& /*event_name*/) { throw ServiceError(message_); }

}  // namespace platform
