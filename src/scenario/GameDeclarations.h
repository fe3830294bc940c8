#pragma once

namespace platform {
class Declarations;
}

// The component types whose fields scenarios check (`expect-field`) and
// whose operations they call (`call`), each member declared by name: the
// engine's own (animator, body, walking controller, widgets) and the game's.
const platform::Declarations& game_declarations();
