/*
 * Defines the destructor out of line, giving the vtable one home.
 */
#include "platform/services/AnalyticsService.h"

namespace platform {

AnalyticsService::~AnalyticsService() = default;

}  // namespace platform
