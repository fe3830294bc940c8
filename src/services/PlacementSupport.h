#pragma once

namespace platform {
class Component;
}
class ZelvoAds;

// on_disable comes both when an object is switched off and when it goes with
// its scene (or is destroyed); placements answer only the first. The engine
// settles the active flags before it calls out for a switch-off, and leaves
// them as they were for a teardown.
bool switched_off(const platform::Component& placement);

// The scene's facade for a placement that cannot do without one. A scene
// built without a facade gets an error line naming the placement, not a crash.
ZelvoAds* facade_for(const platform::Component& placement);
