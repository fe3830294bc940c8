#pragma once

#include <vector>

#include "platform/core/SceneManager.h"

// A small build list that shows what scenario lines do: "Probe" (also
// loaded as "Probe_Alias") with buttons (one covered, one off the screen,
// one the back button), a stick and a pedal, texts, images, a faded panel,
// a moved and a turned object and an audio manager, whose probe component
// logs keys, axes, the pedal, pauses and quits;
// "Other", with neither an audio manager nor a level timer; and "Timed",
// which carries the level timer.
std::vector<platform::SceneDefinition> probe_build_list();
