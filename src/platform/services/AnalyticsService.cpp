/*
 * Gives services that store nothing on the device a query that ignores its arguments and returns
 * an empty list.
 */
#include "platform/services/AnalyticsService.h"

namespace platform {

AnalyticsService::~AnalyticsService() = default;

std::vector<AnalyticsService::KeptEvent> AnalyticsService::kept_events(const std::vector<std::string>&, std::int64_t) {
    return {};
}

}  // namespace platform
