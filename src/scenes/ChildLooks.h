#pragma once

// The eight children a player can pick, as they look wherever they appear
// (the selection stand, the park, the rides): the colour of the top, which
// their Character mesh's material carries, and the rest of their look.
// Index k is character k + 1 of "Selected_Gun".

#include <array>

#include "platform/render/CharacterLook.h"
#include "platform/core/Color.h"

namespace ChildLooks {

struct Child {
    platform::Color top;
    platform::FigureLook look;
};

inline constexpr int kCount = 8;

const std::array<Child, kCount>& all();

}  // namespace ChildLooks
