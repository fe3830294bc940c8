#pragma once

#include "gameplay/SlidingDoorPair.h"

// The sliding doors where the lift arrives at the top.
class Upper_Destination_Collider : public SlidingDoorPair {};
