#include "scenes/ChildLooks.h"

namespace ChildLooks {

namespace {

using platform::Color;
using platform::FigureLook;
using platform::HairStyle;
using platform::HatStyle;
using platform::Outfit;

// Each row: legs, skin, hair, hat, shoes; hair style, hat, outfit, height.
// Told apart at a glance by their outline (hair, hat, skirt or shorts,
// size) before their colours.
FigureLook look(Color legs, Color skin, Color hair, Color hat, Color shoes, HairStyle hair_style, HatStyle hat_style,
                Outfit outfit, float height) {
    return {legs, skin, hair, hat, shoes, hair_style, hat_style, outfit, height};
}

const std::array<Child, kCount> kChildren = {{
    // Long golden hair with a red bow, a purple skirt.
    {Color::rgb(255, 110, 170),
     look(Color::rgb(140, 80, 200), Color::rgb(255, 214, 186), Color::rgb(240, 196, 90), Color::rgb(225, 30, 70),
          Color::rgb(220, 50, 60), HairStyle::Long, HatStyle::Bow, Outfit::Skirt, 0.94f)},
    // Short brown hair under a red cap, khaki shorts.
    {Color::rgb(70, 140, 255),
     look(Color::rgb(200, 170, 110), Color::rgb(224, 168, 128), Color::rgb(70, 45, 30), Color::rgb(230, 50, 50),
          Color::rgb(60, 60, 70), HairStyle::Short, HatStyle::Cap, Outfit::Shorts, 1.0f)},
    // The smallest: ginger pigtails and an orange dress.
    {Color::rgb(255, 180, 40),
     look(Color::rgb(255, 180, 40), Color::rgb(255, 206, 172), Color::rgb(215, 100, 35), Color::rgb(255, 255, 255),
          Color::rgb(210, 60, 140), HairStyle::Pigtails, HatStyle::None, Outfit::Dress, 0.84f)},
    // Spiky blond hair, jeans and white trainers.
    {Color::rgb(80, 200, 100),
     look(Color::rgb(60, 90, 170), Color::rgb(240, 190, 150), Color::rgb(250, 222, 120), Color::rgb(255, 255, 255),
          Color::rgb(240, 240, 240), HairStyle::Spiky, HatStyle::None, Outfit::Trousers, 1.06f)},
    // A black bun and a golden crown, a pink skirt.
    {Color::rgb(170, 100, 230),
     look(Color::rgb(255, 150, 200), Color::rgb(160, 105, 70), Color::rgb(30, 25, 30), Color::rgb(255, 205, 40),
          Color::rgb(120, 60, 160), HairStyle::Bun, HatStyle::Crown, Outfit::Skirt, 0.92f)},
    // The tallest: a big puff of black curls, blue shorts.
    {Color::rgb(240, 80, 60),
     look(Color::rgb(40, 70, 150), Color::rgb(110, 70, 45), Color::rgb(40, 28, 24), Color::rgb(255, 255, 255),
          Color::rgb(250, 250, 250), HairStyle::Curly, HatStyle::None, Outfit::Shorts, 1.1f)},
    // Long brown hair under a wide straw sun hat, orange trousers.
    {Color::rgb(40, 200, 210),
     look(Color::rgb(250, 140, 60), Color::rgb(235, 180, 140), Color::rgb(120, 75, 40), Color::rgb(240, 214, 140),
          Color::rgb(90, 60, 40), HairStyle::Long, HatStyle::Sunhat, Outfit::Trousers, 0.9f)},
    // Red hair under a blue bobble hat, purple trousers.
    {Color::rgb(250, 230, 70),
     look(Color::rgb(120, 70, 170), Color::rgb(255, 220, 196), Color::rgb(200, 70, 40), Color::rgb(60, 110, 220),
          Color::rgb(60, 110, 220), HairStyle::Short, HatStyle::Beanie, Outfit::Trousers, 0.98f)},
}};

}  // namespace

const std::array<Child, kCount>& all() { return kChildren; }

}  // namespace ChildLooks
