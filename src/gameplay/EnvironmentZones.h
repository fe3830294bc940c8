#pragma once

#include <string_view>

namespace platform {
class GameObject;
}  // namespace platform

// The four outer scenery sectors of the park; the central area has none.
struct EnvironmentSectors {
    platform::GameObject* Right_Env;
    platform::GameObject* Left_Env;
    platform::GameObject* Upper_Env;
    platform::GameObject* Lower_Env;
};

// Which sector a zone trigger shows: the one named by its tag, or none for
// "Center_Env". Walking and driving both apply it.
class EnvironmentZones {
public:
    // Shows the tag's sector (when not already visible) and hides the other
    // three; a tag that names no zone changes nothing and returns false.
    static bool apply(std::string_view tag, const EnvironmentSectors& sectors);
};
