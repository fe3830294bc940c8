#pragma once

#include "gameplay/SlidingDoorPair.h"

// The sliding doors at the foot of the lift.
class Lift_Lower_Door_Script : public SlidingDoorPair {};
