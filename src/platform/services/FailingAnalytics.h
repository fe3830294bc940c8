#pragma once

#include <string>

#include "platform/services/AnalyticsService.h"

namespace platform {

// Throws ServiceError(message) on every record, to test that callers cope.
class FailingAnalytics : public AnalyticsService {
public:
    static constexpr const char* kDefaultMessage = "analytics failure injected";

    explicit FailingAnalytics(std::string message = kDefaultMessage);
    void record(const std::string& event_name) override;

private:
    std::string message_;
};

}  // namespace platform
