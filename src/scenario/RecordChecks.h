#pragma once

#include <optional>

#include "scenario/Scenario.h"
#include "scenario/ScenarioFailure.h"

class ScenarioContext;
namespace platform {
enum class LogLevel;
}

// The checks over what the game has sent out so far: log entries, analytics
// events, ad requests and opened addresses. Each searches on from where the
// last match of its kind left off.
class RecordChecks {
public:
    using Outcome = std::optional<ScenarioFailure>;
    static Outcome log_has(const ScenarioLine& line, ScenarioContext& context, platform::LogLevel level);
    static Outcome log_lacks(const ScenarioLine& line, ScenarioContext& context);
    static Outcome event_sent(const ScenarioLine& line, ScenarioContext& context);
    static Outcome ad_requested(const ScenarioLine& line, ScenarioContext& context);
    static Outcome ad_not_requested(const ScenarioLine& line, ScenarioContext& context);
    static Outcome url_opened(const ScenarioLine& line, ScenarioContext& context);
    // No such event (no event at all, without a name) since the last match.
    static Outcome event_not_sent(const ScenarioLine& line, ScenarioContext& context);
    static Outcome url_not_opened(const ScenarioLine& line, ScenarioContext& context);
    // Exactly these requests since the last match, in order; then they count as matched.
    static Outcome ads_exactly(const ScenarioLine& line, ScenarioContext& context);
};
