#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Engine;
}

// A hash of the state a run ends in: the running scene (its name and, for
// every live object in build order, its path, tag, active flags, world
// position, rotation and scale, and the fields its components declare) and
// every stored value. A replay of a recorded road, a second run of a
// scenario or a run on another machine can be compared by it: the same
// state gives the same hash, bit for bit.
std::uint64_t state_hash(platform::Engine& engine);
// As --state-hash prints it: sixteen hex digits.
std::string state_hash_text(platform::Engine& engine);
