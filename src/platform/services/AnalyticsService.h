#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class AnalyticsService {
public:
    AnalyticsService() = default;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;
    virtual ~AnalyticsService();

    // May throw ServiceError.
    virtual void record(const std::string& event_name) = 0;

    // An event as the service keeps it on the device: its name and when it
    // was recorded, in seconds since 1970 UTC.
    struct KeptEvent {
        std::string name;
        std::int64_t time = 0;
    };
    // The events kept on this device whose name begins with one of
    // `prefixes`, recorded at `since` or later, oldest first, everything
    // recorded so far included. A service that keeps nothing here has none.
    // May throw ServiceError.
    virtual std::vector<KeptEvent> kept_events(const std::vector<std::string>& prefixes, std::int64_t since);
};

}  // namespace platform
