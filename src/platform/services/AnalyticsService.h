/*
 * Interface for reporting an event by name. Implementations choose where it goes; the virtual
 * destructor lets owners delete through this base.
 */
#pragma once

#include <string>

namespace platform {

class AnalyticsService {
public:
    AnalyticsService() = default;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;
    virtual ~AnalyticsService();

    // May throw ServiceError.
    virtual void record(const std::string& event_name) = 0;
};

}  // namespace platform
