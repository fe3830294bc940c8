// How the park looks in each play mode: its own materials, the three sets
// the controller copies over them, the three skies and the snowfall.
#include <array>

#include "gameplay/Game_Play_IM.h"
#include "platform/render/Light.h"
#include "platform/render/LightPool.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "scenes/PlayParts.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::TextureKind;

// One appearance of a material. The emission defaults to black, which adds no glow; of the park's
// materials only the two bulb rows set it.
struct Look {
    Color color;
    TextureKind texture;
    Color emission{0, 0, 0, 1};
};

// One row per park material: its name, then its sunny, snow and night look.
struct MaterialRow {
    const char* name;
    // The PlayParts field that receives the finished material, through which the other builders
    // reach it, as the lift does with path and metal.
    Material* PlayParts::*slot;
    Look sunny;
    Look snow;
    Look night;
};

// The array's size is fixed at twelve, so a new material needs the number raised as well as a row.
// The bulbs show the use of emission: Bulb_Warm goes from (70, 60, 30) in the sun to (110, 95, 50)
// in snow and (255, 215, 120) at night, while its base colour hardly changes.
const std::array<MaterialRow, 12> kMaterials = {{
    {"Grass",
     &PlayParts::grass,
     {Color::rgb(110, 205, 85), TextureKind::Grass},
     {Color::rgb(240, 245, 255), TextureKind::Snow},
     {Color::rgb(40, 80, 60), TextureKind::Grass}},
    {"Path",
     &PlayParts::path,
     {Color::rgb(245, 215, 150), TextureKind::Brick},
     {Color::rgb(222, 229, 242), TextureKind::Snow},
     {Color::rgb(110, 100, 120), TextureKind::Brick}},
    {"Leaves",
     &PlayParts::leaves,
     {Color::rgb(60, 180, 70), TextureKind::None},
     {Color::rgb(225, 240, 245), TextureKind::Snow},
     {Color::rgb(25, 70, 50), TextureKind::None}},
    {"Trunk",
     &PlayParts::trunk,
     {Color::rgb(150, 95, 50), TextureKind::Wood},
     {Color::rgb(130, 95, 70), TextureKind::Wood},
     {Color::rgb(70, 50, 45), TextureKind::Wood}},
    {"Hedge",
     &PlayParts::hedge,
     {Color::rgb(40, 160, 80), TextureKind::None},
     {Color::rgb(200, 225, 230), TextureKind::Snow},
     {Color::rgb(20, 60, 45), TextureKind::None}},
    {"Roof",
     &PlayParts::roof,
     {Color::rgb(240, 80, 90), TextureKind::Stripes},
     {Color::rgb(250, 250, 255), TextureKind::Snow},
     {Color::rgb(120, 50, 90), TextureKind::Stripes}},
    {"Wall",
     &PlayParts::wall,
     {Color::rgb(255, 230, 120), TextureKind::None},
     {Color::rgb(235, 225, 200), TextureKind::None},
     {Color::rgb(120, 110, 150), TextureKind::None}},
    {"Water",
     &PlayParts::water,
     {Color::rgb(70, 190, 255, 0.85f), TextureKind::Water},
     {Color::rgb(170, 220, 245, 0.9f), TextureKind::Water},
     {Color::rgb(30, 70, 140, 0.85f), TextureKind::Water}},
    {"Metal",
     &PlayParts::metal,
     {Color::rgb(200, 210, 225), TextureKind::None},
     {Color::rgb(225, 230, 240), TextureKind::None},
     {Color::rgb(110, 115, 140), TextureKind::None}},
    {"Road",
     &PlayParts::road,
     {Color::rgb(80, 80, 95), TextureKind::Stripes},
     {Color::rgb(170, 175, 190), TextureKind::Stripes},
     {Color::rgb(35, 35, 50), TextureKind::Stripes}},
    {"Bulb_Warm",
     &PlayParts::bulb_warm,
     {Color::rgb(255, 245, 215), TextureKind::None, Color::rgb(70, 60, 30)},
     {Color::rgb(255, 245, 215), TextureKind::None, Color::rgb(110, 95, 50)},
     {Color::rgb(255, 235, 170), TextureKind::None, Color::rgb(255, 215, 120)}},
    {"Bulb_Red",
     &PlayParts::bulb_red,
     {Color::rgb(255, 200, 200), TextureKind::None, Color::rgb(70, 20, 20)},
     {Color::rgb(255, 200, 200), TextureKind::None, Color::rgb(110, 35, 35)},
     {Color::rgb(255, 120, 110), TextureKind::None, Color::rgb(255, 70, 60)}},
}};

// A sky for one mode, with the controller field it is stored in. The gradient (horizon and zenith)
// is kept apart from the tint because they can differ: the snow sky's zenith is blue but its tint
// is nearly white, whereas the other two use the zenith colour for both.
struct SkyRow {
    const char* name;
    Game_Play_IM::MaterialRef Game_Play_IM::*field;
    Color horizon;
    Color zenith;
    Color tint;  // the sky material's colour: it tints the drawn sky and the fog
    TextureKind texture;
    // Strength of the sun under this sky: full when sunny, half in snow, and none at night.
    float sun;
    Color shade;  // the light in the shade; alpha 0 keeps the scene's ambient light
};

// Snow: a bright winter day under a pale blue sky, so the snow shines white
// in the sun and takes a soft blue in the shade.
const std::array<SkyRow, 3> kSkies = {{
    {"Sunny_Sky", &Game_Play_IM::sunnysky, Color::rgb(200, 235, 255), Color::rgb(80, 160, 250),
     Color::rgb(80, 160, 250), TextureKind::Clouds, 1.0f, Color{0, 0, 0, 0}},
    {"Snow_Sky", &Game_Play_IM::SnowSky, Color::rgb(226, 236, 250), Color::rgb(150, 185, 235),
     Color::rgb(240, 246, 255), TextureKind::Clouds, 0.5f, Color::rgb(130, 145, 174)},
    {"Night_Sky", &Game_Play_IM::NightSky, Color::rgb(40, 50, 100), Color::rgb(5, 10, 35), Color::rgb(5, 10, 35),
     TextureKind::Stars, 0.0f, Color{0, 0, 0, 0}},
}};

// Makes one mode's version of a park material, named after both, such as "Grass_Snow". The texture
// scale is the same 4 by 4 that build_play_looks gives the park's own material, so the pattern
// keeps its size when this set is copied over it.
Material& set_entry(PlayParts& parts, const char* name, const char* mode, const Look& look) {
    Material& m = parts.material(std::string(name) + "_" + mode, look.color, look.texture);
    m.properties().texture_scale = {4, 4};
    m.properties().emission = look.emission;
    return m;
}

void build_street_lamps(PlayParts& parts) {
    // The lamp materials are made outside kMaterials, so they are in none of the controller's
    // lists and look the same in every mode.
    Material& post = parts.material("Lamp_Post", Color::rgb(60, 60, 90));
    Material& bulb = parts.material("Lamp_Bulb", Color::rgb(255, 240, 170));
    bulb.properties().emission = Color::rgb(255, 230, 150);
    GameObject& lamps = parts.scene.create("Street_Lamps");
    // Three pairs of lamps, 6 to either side of x = 0.
    const platform::Vec3 spots[] = {{-6, 0, -20}, {6, 0, -20}, {-6, 0, 0}, {6, 0, 0}, {-6, 0, 30}, {6, 0, 30}};
    int n = 0;
    for (const auto& spot : spots) {
        GameObject& lamp =
            parts.block("Lamp" + std::to_string(++n), &lamps, spot + platform::Vec3{0, 2, 0}, {0.2f, 4, 0.2f}, post);
        // The post is 4 high with its centre at y 2, so offsets count from there: 2.1 puts the
        // head at 4.1, just over the top, and the light pool's -2 comes back to the ground.
        GameObject& head =
            parts.shape("Lamp_Head", &lamp, platform::MeshShape::Sphere, {0, 2.1f, 0}, {0.6f, 0.6f, 0.6f}, bulb);
        // The lamps stand in all modes, so the light itself is limited to the dark.
        head.add_component<platform::Light>(Color::rgb(255, 225, 160), 12.0f, 1.2f).only_in_the_dark = true;
        // The pool of light at the lamp's foot, reaching over the avenue.
        parts.point("Lamp_Light_Pool", &lamp, {0, -2, 0})
            .add_component<platform::LightPool>(Color{0.5f, 0.4f, 0.22f, 1}, 5.5f);
    }
}

}  // namespace

// Has to run before the builders that dereference the park's materials: the held toys use trunk
// and metal, and the lift's platform uses path and metal. It needs parts.gm to be set.
void build_play_looks(PlayParts& parts) {
    Game_Play_IM& gm = *parts.gm;
    for (const MaterialRow& row : kMaterials) {
        // The park is built in its sunny look; the mode sets copy over it.
        Material& own = parts.material(row.name, row.sunny.color, row.sunny.texture);
        own.properties().texture_scale = {4, 4};
        own.properties().emission = row.sunny.emission;
        // The member access binds tighter than the pointer-to-member operator, so this reads
        // row.slot first and then writes the PlayParts field it names.
        parts.*row.slot = &own;
        // The four lists grow together, one entry each per row, so an index means the same
        // material in all of them: 7 is Water, Water_Sunny, Water_Snow and Water_Night. Adding to
        // one list alone would shift every later pair.
        gm.ApplyMaterials.push_back(&own);
        gm.Sunny.push_back(&set_entry(parts, row.name, "Sunny", row.sunny));
        gm.Snow.push_back(&set_entry(parts, row.name, "Snow", row.snow));
        gm.Night.push_back(&set_entry(parts, row.name, "Night", row.night));
    }
    // Must follow the loop, which is what fills parts.water.
    parts.water->properties().smoothness = 0.9f;

    for (const SkyRow& row : kSkies) {
        Material& sky = parts.material(row.name, row.tint, row.texture);
        sky.properties().sky_horizon = row.horizon;
        sky.properties().sky_zenith = row.zenith;
        sky.properties().sun_strength = row.sun;
        sky.properties().sky_ambient = row.shade;
        gm.*row.field = &sky;
    }
    // The scene starts under the sunny sky to match the sunny materials above. The loop has to
    // come first, since it sets gm.sunnysky.
    parts.scene.render_settings().skybox = gm.sunnysky.get();

    GameObject& snow = parts.scene.create("snowfall");
    snow.transform().set_local_position({0, 25, 10});
    snow.add_component<platform::ParticleEmitter>(platform::ParticleKind::Snow, platform::Vec3{200, 30, 200}, 3000);
    // Starts switched off, in keeping with the sunny look; the controller gets the object through
    // gm.snowfall.
    snow.set_active(false);
    gm.snowfall = &snow;

    build_street_lamps(parts);
}
