#pragma once

#include <functional>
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
        if (after_record_) after_record_();
    }
    // What the device keeps is the inner service's to say.
    std::vector<KeptEvent> kept_events(const std::vector<std::string>& prefixes, std::int64_t since) override {
        return inner_->kept_events(prefixes, since);
    }
    // Called on the game thread after every event passed on (the app reports
    // the service's troubles there).
    void set_after_record(std::function<void()> hook) { after_record_ = std::move(hook); }
    const std::vector<std::string>& events() const { return events_; }
    platform::AnalyticsService& inner() { return *inner_; }

private:
    std::unique_ptr<platform::AnalyticsService> inner_;
    std::vector<std::string> events_;
    std::function<void()> after_record_;
};
