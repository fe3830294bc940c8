#pragma once

// The wrappers through which the app watches what the game sends out.
#include "scenario/ObservedAddressOpener.h"
#include "scenario/ObservedAds.h"
#include "scenario/ObservedAnalytics.h"
