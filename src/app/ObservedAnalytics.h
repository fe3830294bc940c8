#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

// Lets the scenario runner see the events the game sent, while the real
// service still gets every call.
class ObservedAnalytics : public platform::AnalyticsService {
public:
    explicit ObservedAnalytics(std::unique_ptr<platform::AnalyticsService> inner) : inner_(std::move(inner)) {}
    void record(const std::string& event_name) override {
        inner_->record(event_name);  // a failing service raises before the event counts as sent
        events_.push_back(event_name);
    }
    const std::vector<std::string>& events() const { return events_; }
    platform::AnalyticsService& inner() { return *inner_; }

private:
    std::unique_ptr<platform::AnalyticsService> inner_;
    std::vector<std::string> events_;
};
