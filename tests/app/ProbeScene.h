#pragma once

#include <vector>

#include "platform/core/SceneManager.h"

// A small build list that shows what scenario lines do: "Probe" (also
// loaded as "Probe_Alias") with buttons, texts, images, a moved object and
// an audio manager, whose probe component logs keys, axes, pauses and quits;
// "Other", with neither an audio manager nor a level timer; and "Timed",
// which carries the level timer.
std::vector<platform::SceneDefinition> probe_build_list();
