#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/FailingAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/ServiceError.h"

namespace {

TEST(RecordingAnalyticsTest, KeepsEveryNameInOrder) {
    platform::RecordingAnalytics analytics;
    // A repeated and an empty name are included to show that neither is merged or dropped.
    const std::vector<std::string> names = {"Level_Started", "Level_Won", "Level_Started", ""};
    for (const std::string& name : names) {
        analytics.record(name);
    }
    EXPECT_EQ(analytics.events(), names);
}

TEST(FailingAnalyticsTest, ThrowsItsMessageOnEveryRecord) {
    struct Case {
        platform::FailingAnalytics analytics;
        const char* expected;
    };
    Case cases[] = {
        {platform::FailingAnalytics(), "analytics failure injected"},
        {platform::FailingAnalytics("disk on fire"), "disk on fire"},
    };
    for (Case& failing : cases) {
        // Tried twice, so a double that failed only the first time would be caught.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                failing.analytics.record("Level_Started");
                // Reached only if record() returned instead of throwing.
                ADD_FAILURE() << "no ServiceError";
            } catch (const platform::ServiceError& error) {
                EXPECT_STREQ(error.what(), failing.expected);
            }
        }
    }
}

}  // namespace
