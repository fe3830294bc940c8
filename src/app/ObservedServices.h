#pragma once

// The wrappers through which the app watches what the game sends out.
#include "app/ObservedAddressOpener.h"
#include "app/ObservedAds.h"
#include "app/ObservedAnalytics.h"
