#pragma once

#include "platform/core/Component.h"
#include "platform/core/Color.h"

namespace platform {

enum class HairStyle { Short, Long, Pigtails, Bun, Curly, Spiky };
enum class HatStyle { None, Cap, Beanie, Bow, Crown, Sunhat };
enum class Outfit { Trousers, Shorts, Skirt, Dress };

// How one child is dressed, beyond the colour of its top (the colour of
// the Character mesh's material): hair, hat, what it wears below, and its
// size.
struct FigureLook {
    Color legs{0.3f, 0.35f, 0.6f, 1.0f};   // trousers, shorts or skirt (a dress takes the top's colour)
    Color skin{1.0f, 0.8f, 0.65f, 1.0f};
    Color hair{0.32f, 0.2f, 0.12f, 1.0f};
    Color hat{1.0f, 0.85f, 0.2f, 1.0f};
    Color shoes{0.25f, 0.2f, 0.2f, 1.0f};
    HairStyle hair_style = HairStyle::Short;
    HatStyle hat_style = HatStyle::None;
    Outfit outfit = Outfit::Trousers;
    // Of the Character mesh's height, standing on the same feet.
    float height = 1.0f;
    bool operator==(const FigureLook&) const = default;
};

// The look of the Character mesh on this object; without one a child is
// drawn in trousers a shade of its top, with short brown hair.
class CharacterLook : public Component {
public:
    explicit CharacterLook(const FigureLook& look = {}) : look(look) {}
    FigureLook look;

    // Where the seat lies on a sitting figure, as a part of its height from
    // its feet: a rider sits on a seat this far above its object's origin.
    static constexpr float kSeatFraction = 0.44f;
};

}  // namespace platform
