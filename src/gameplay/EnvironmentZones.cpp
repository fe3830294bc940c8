/*
 * Switches the park's scenery to the sector that belongs to a zone tag. The tag is looked up in a
 * fixed table, the sector in that row is shown and the others are hidden. The rows hold member
 * pointers instead of objects, so one table serves whichever set of sectors the caller passes.
 */
#include "gameplay/EnvironmentZones.h"

#include <array>

#include "platform/core/GameObject.h"

namespace {

using SectorField = platform::GameObject* EnvironmentSectors::*;

struct Zone {
    std::string_view tag;
    SectorField shown;  // null for the central area
};

constexpr std::array<Zone, 5> kZones{{
    {"Center_Env", nullptr},
    {"Right_Env", &EnvironmentSectors::Right_Env},
    {"Left_Env", &EnvironmentSectors::Left_Env},
    {"Upper_Env", &EnvironmentSectors::Upper_Env},
    {"Lower_Env", &EnvironmentSectors::Lower_Env},
}};

// The order in which the sectors that are not shown get hidden.
constexpr std::array<SectorField, 4> kHideOrder{
    &EnvironmentSectors::Right_Env,
    &EnvironmentSectors::Left_Env,
    &EnvironmentSectors::Upper_Env,
    &EnvironmentSectors::Lower_Env,
};

const Zone* find_zone(std::string_view tag) {
    for (const Zone& zone : kZones) {
        if (zone.tag == tag) return &zone;
    }
    return nullptr;
}

}  // namespace

bool EnvironmentZones::apply(std::string_view tag, const EnvironmentSectors& sectors) {
    const Zone* zone = find_zone(tag);
    // Leaves before anything is touched, so unrelated triggers cannot hide scenery.
    if (zone == nullptr) return false;
    if (zone->shown != nullptr) {
        platform::GameObject* shown = sectors.*(zone->shown);
        if (!shown->active_in_hierarchy()) shown->set_active(true);
    }
    for (SectorField field : kHideOrder) {
        // For "Center_Env" the shown field is null and matches no entry, so all four go off. The
        // pointers are used unchecked, so the caller must fill in all four.
        if (field != zone->shown) (sectors.*field)->set_active(false);
    }
    return true;
}
