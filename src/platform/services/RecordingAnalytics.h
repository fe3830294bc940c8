#pragma once

#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace platform {

// Keeps every event name, in order, for tests and scenario checks.
class RecordingAnalytics : public AnalyticsService {
public:
    void record(const std::string& event_name) override;

    const std::vector<std::string>& events() const { return events_; }

private:
    std::vector<std::string> events_;
};

}  // namespace platform
