/*
 * Appends names to a list in memory; repeated names stay.
 */
#include "platform/services/RecordingAnalytics.h"

namespace platform {

void RecordingAnalytics::record(const std::string& event_name) { events_.push_back(event_name); }

}  // namespace platform
