// The shop: two rows side by side, park toys (family "Gun", picked under
// "Selected_Item", in the order the park hands them to the child) and toy cars (family "Car", picked under "Selected_Car"),
// each shown on its own pedestal.
// Ads hang on: "Shop_Canvas" (a banner over the shop) and "LoadingPanel" (a
// banner while loading).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/PlayerSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Rect;
using platform::Scene;
using platform::Vec3;
using namespace SceneKit;

// Two constant tables describe the rows, and build_shop_scene turns them into a 3D scene with a
// canvas over it. For both tables build_row makes a PlayerSelection, fills its lists in table
// order, then adds the models on the pedestal and the panel with its buttons. One item index
// therefore picks the model, name, price, sound and description alike, so the lists must stay
// equally long and in the same order. The button listeners hold references to the row, which
// belongs to an object of the same scene. The rows share the balance text and the loading panel,
// handed over once both are built.
constexpr std::size_t kItemsPerFamily = 4;

// Except for the price, the fields are plain text; `sound` is a name that build_row looks up in
// the clip bank.
struct Item {
    const char* name;
    std::int32_t price;
    const char* sound;
    const char* about;
};

// `prefix` does several jobs: it finds the row's kept index, starts the ownership keys, ends the
// arrow buttons' names and decides between toy and car models. `pedestal_x` is in world units and
// `panel_x` in canvas units, so moving a row means changing both by hand.
struct Family {
    const char* prefix;
    const char* pick_key;
    const char* title;
    const char* root;
    const char* display;
    float pedestal_x;
    float panel_x;
    std::array<Item, kItemsPerFamily> items;
};

// An item's place in the list is part of its ownership key: Pinwheel is "Gun1" and Teddy bear
// "Gun2". Reordering would hand a child's saved purchases to other items, and would also need the
// cases of build_toy changed. New items belong at the end.
constexpr Family kToys = {
    "Gun", "Selected_Item", "Park toys", "Gun_Family", "Gun_Display", -2.5f, 60.0f,
    {{
        {"Balloon", 0, "woodenclip", "Floats above you all day long."},
        {"Pinwheel", 500, "StreetLightsClip", "Spins in every little breeze."},
        {"Teddy bear", 1000, "MetalFenceClip", "A soft friend for every ride."},
        {"Magic wand", 2000, "MailBoxClip", "Its star shines in the dark."},
    }},
};

// The panel is 860 wide, so this row spans 1000 to 1860 and leaves the same 60 at the right edge
// of a 1920 screen as the toys leave at the left.
constexpr Family kCars = {
    "Car", "Selected_Car", "Toy cars", "Car_Family", "Car_Display", 2.5f, 1000.0f,
    {{
        {"Red racer", 0, "horn", "Small, red and very quick."},
        {"Bumper car", 300, "BarrelClip", "Bounces off everything."},
        {"Jeep", 800, "BrickWallCollisionClip", "Drives over grass and sand."},
        {"Fire truck", 1500, "horn", "Has a ladder and a loud bell."},
    }},
};

// The cases follow the order of kToys.items, with the last item, index 3, falling to the default.
// Positions are relative to `item`, so the whole toy moves and hides with it.
void build_toy(Scene& scene, GameObject& item, std::size_t index) {
    switch (index) {
        case 0: {
            solid(scene, &item, "Balloon", MeshShape::Sphere, material(scene, "Balloon", colours::red),
                  {0.9f, 1.1f, 0.9f}, {0, 2.4f, 0});
            // The string is 1.4 long around height 1.2, so it ends at 1.9, just inside the
            // balloon, whose underside is at 1.85.
            solid(scene, &item, "String", MeshShape::Cylinder, material(scene, "String", colours::white),
                  {0.04f, 1.4f, 0.04f}, {0, 1.2f, 0});
            break;
        }
        case 1: {
            solid(scene, &item, "Stick", MeshShape::Cylinder, material(scene, "Stick", colours::white),
                  {0.06f, 1.6f, 0.06f}, {0, 1.4f, 0});
            const std::array<Color, 4> blades = {colours::red, colours::blue, colours::yellow, colours::green};
            for (std::size_t b = 0; b < blades.size(); ++b) {
                const std::string n = std::to_string(b);
                // The camera looks from negative z, so -0.05 puts the blades in front of the
                // stick, which is only 0.03 deep on that side.
                GameObject& blade = solid(scene, &item, "Blade" + n, MeshShape::Box,
                                          material(scene, "Blade" + n, blades[b]), {0.5f, 0.2f, 0.03f},
                                          {0, 2.2f, -0.05f});
                blade.transform().set_local_euler({0, 0, 45.0f + 90.0f * static_cast<float>(b)});
            }
            break;
        }
        case 2: {
            // One material serves the body, head and ears, so a change of colour here reaches the
            // whole bear.
            platform::Material& fur = material(scene, "Teddy_Fur", Color::rgb(190, 130, 80));
            solid(scene, &item, "Body", MeshShape::Sphere, fur, {0.9f, 1.0f, 0.8f}, {0, 1.2f, 0});
            solid(scene, &item, "Head", MeshShape::Sphere, fur, {0.65f, 0.65f, 0.65f}, {0, 2.0f, 0});
            solid(scene, &item, "Ear", MeshShape::Sphere, fur, {0.25f, 0.25f, 0.2f}, {0.28f, 2.3f, 0});
            solid(scene, &item, "Ear2", MeshShape::Sphere, fur, {0.25f, 0.25f, 0.2f}, {-0.28f, 2.3f, 0});
            break;
        }
        default: {
            solid(scene, &item, "Rod", MeshShape::Cylinder, material(scene, "Rod", colours::purple),
                  {0.08f, 1.4f, 0.08f}, {0, 1.3f, 0});
            platform::Material& star = material(scene, "Wand_Star", colours::yellow);
            // Emission makes the star give off its own yellow instead of relying on the scene's
            // light.
            star.properties().emission = colours::yellow;
            solid(scene, &item, "Star", MeshShape::Sphere, star, {0.45f, 0.45f, 0.45f}, {0, 2.2f, 0});
            break;
        }
    }
}

// `size` is width, height and length; build_car derives the places of the wheels and the ladder
// from it.
struct CarLook {
    Color body;
    Vec3 size;
};
// Matched to kCars.items by position: a car moved in one table must move in the other.
constexpr std::array<CarLook, kItemsPerFamily> kCarLooks = {{
    {colours::red, {1.0f, 0.4f, 1.6f}},
    {colours::blue, {1.3f, 0.5f, 1.3f}},
    {colours::green, {1.1f, 0.6f, 1.7f}},
    {colours::red, {1.0f, 0.7f, 2.2f}},
}};

// `index` is not checked here, so it must be below kItemsPerFamily. It also goes into the material
// names, which keeps the cars' colours apart.
void build_car(Scene& scene, GameObject& item, std::size_t index) {
    const CarLook& look = kCarLooks[index];
    const std::string n = std::to_string(index);
    // Half the height is added to 0.7 so that the underside stays at 0.7 however tall the body is:
    // the red racer, 0.4 high, is centred at 0.9.
    solid(scene, &item, "Body", MeshShape::Box, material(scene, "Car_Body" + n, look.body), look.size,
          {0, 0.7f + look.size.y / 2, 0});
    platform::Material& tyre = material(scene, "Tyre" + n, Color::rgb(50, 50, 60));
    // The wheels sit at the sides, a little outside the body, and 0.3 in from its ends. For the
    // red racer, 1.0 by 1.6, that gives 0.55 across and 0.5 along.
    const float wx = look.size.x / 2 + 0.05f;
    const float wz = look.size.z / 2 - 0.3f;
    const std::array<Vec3, 4> wheels = {Vec3{wx, 0.65f, wz}, Vec3{-wx, 0.65f, wz}, Vec3{wx, 0.65f, -wz},
                                        Vec3{-wx, 0.65f, -wz}};
    for (std::size_t w = 0; w < wheels.size(); ++w) {
        GameObject& wheel = solid(scene, &item, "Wheel" + std::to_string(w), MeshShape::Cylinder, tyre,
                                  {0.4f, 0.12f, 0.4f}, wheels[w]);
        // A cylinder stands upright by default; the quarter turn about z lays it on its side, with
        // its axis across the car like an axle.
        wheel.transform().set_local_euler({0, 0, 90});
    }
    // Index 3 is the fire truck. Its roof is at 0.7 + 0.7 = 1.4, and the ladder, 0.1 thick and
    // centred at 1.45, rests on it.
    if (index == 3) {
        solid(scene, &item, "Ladder", MeshShape::Box, material(scene, "Ladder", colours::white),
              {0.3f, 0.1f, 1.8f}, {0, 0.75f + look.size.y, 0});
    }
}

// The item a visit opens on: the one the row's buying and picking act on,
// kept from the last visit (the first item when the row never had one).
std::size_t opening_item(const Family& family) {
    // Taken by reference, so an index out of range is put right in PlayerSelection itself and the
    // row later works on the item shown here. With four items a kept 3 stays, while 4 or -1
    // becomes 0.
    std::int32_t& index = PlayerSelection::activeObjectIdx[family.prefix];
    if (index < 0 || index >= static_cast<std::int32_t>(family.items.size())) index = 0;
    return static_cast<std::size_t>(index);
}

// The first item of each row is always the child's; the others once bought.
bool owned(Scene& scene, const Family& family, std::size_t index) {
    // The key is the prefix and the index, such as "Car2", the form the prize wheel's table uses
    // too. Any stored value other than 1 counts as not owned.
    return index == 0 || scene.engine().store().get_int(family.prefix + std::to_string(index)) == 1;
}

// The display objects on the family's pedestal; only the opening one shows.
void build_display(Scene& scene, const Family& family, PlayerSelection& row, std::size_t shown) {
    GameObject& display = scene.create(family.display);
    display.transform().set_local_position({family.pedestal_x, 0, 0});
    solid(scene, &display, "Pedestal", MeshShape::Cylinder, material(scene, std::string(family.display) + "_Stand",
                                                                     colours::white),
          {2.0f, 0.6f, 2.0f}, {0, 0.3f, 0});
    // GunList is filled in table order, so its positions agree with the row's names and prices.
    for (std::size_t i = 0; i < family.items.size(); ++i) {
        GameObject& item = scene.create("GunList" + std::to_string(i), &display);
        // The string_view makes this compare the letters; two bare `const char*` would be compared
        // by address.
        if (std::string_view(family.prefix) == kToys.prefix) {
            build_toy(scene, item, i);
        } else {
            build_car(scene, item, i);
        }
        item.set_active(i == shown);
        row.GunList.push_back(&item);
    }
}

// The row's panel, top to bottom: title between the arrows, the name, the
// price with the padlock beside it, the item's description, buy and pick.
void build_row_panel(Scene& scene, GameObject& root, const Family& family, PlayerSelection& row, std::size_t shown) {
    const std::string prefix = family.prefix;
    // `shown` must be a valid index, as opening_item guarantees. `open` then settles the starting
    // state: padlock and Buy for an item still to be bought, Pick for one the child owns.
    const Item& opening = family.items[shown];
    const bool open = owned(scene, family, shown);
    const Rect area{family.panel_x, 560, 860, 480};
    // Under the row's panel: what shows when a purchase is refused.
    GameObject& refused = panel(scene, root, "No_Coins", area, colours::red).game_object();
    text(scene, refused, "Text", {40, 60, 780, 180}, "Not enough coins, or it is yours already!", 52.0f);
    button(scene, refused, "nobuy", {280, 280, 300, 150}, "OK", colours::green).add_listener([&row] { row.nobuy(); });

    // Opaque, so that the refusal under it stays out of sight.
    GameObject& shop = panel(scene, root, "Shop", area, Color::rgb(50, 45, 90)).game_object();
    text(scene, shop, "Title", {160, 10, 540, 60}, family.title, 48.0f, colours::yellow);
    // The listener runs long after this function has returned, so it keeps its own copy of
    // `prefix`; only the row, which lives on in the scene, is held by reference.
    button(scene, shop, "PreviousVehicle" + prefix, {20, 20, 130, 150}, "<", colours::orange)
        .add_listener([&row, prefix] { row.PreviousVehicle(prefix); });
    button(scene, shop, "NextVehicle" + prefix, {710, 20, 130, 150}, ">", colours::orange)
        .add_listener([&row, prefix] { row.NextVehicle(prefix); });
    row.GunNameText = text(scene, shop, "GunNameText", {160, 70, 540, 80}, opening.name, 64.0f);
    row.GunPrice =
        text(scene, shop, "GunPrice", {250, 150, 300, 64}, std::to_string(opening.price), 48.0f, colours::yellow);
    image(scene, shop, "Price_Coin", {286, 154, 56, 56}, colours::orange).kind = platform::ImageKind::Coin;
    platform::Image& lock = image(scene, shop, "Lock", {570, 146, 72, 72}, colours::white);
    lock.kind = platform::ImageKind::Lock;
    lock.game_object().set_active(!open);
    row.Lock = lock.game_object();
    // The descriptions share one rectangle, so just the one for `shown` may be active or they
    // would cover each other.
    for (std::size_t i = 0; i < family.items.size(); ++i) {
        GameObject& about = panel(scene, shop, "Specifications" + std::to_string(i), {20, 232, 820, 90},
                                  colours::white)
                                .game_object();
        text(scene, about, "Text", {20, 8, 780, 74}, family.items[i].about, 40.0f, Color::rgb(40, 40, 70));
        about.set_active(i == shown);
        row.Specifications.push_back(&about);
    }
    platform::Button& buy = button(scene, shop, "BuyButton", {60, 340, 360, 120}, "Buy", colours::yellow);
    buy.add_listener([&row, prefix] { row.Buy(prefix); });
    buy.game_object().set_active(!open);
    row.BuyButton = buy.game_object();
    const std::string pick_key = family.pick_key;
    platform::Button& pick = button(scene, shop, "playButton", {440, 340, 360, 120}, "Pick", colours::green);
    // Select is registered ahead of Loading; keep that order, as the choice belongs before the
    // loading starts.
    pick.add_listener([&row, pick_key] { row.Select(pick_key); });
    pick.add_listener([&row] { row.Loading(); });
    pick.game_object().set_active(open);
    row.playButton = pick.game_object();
    // Shop covers the refusal panel in the same rectangle, so the row needs hold of it to bare
    // what lies beneath.
    row.Shop = shop;
}

// The returned row is not complete: the caller still has to set its balance text and loading
// panel.
PlayerSelection& build_row(Scene& scene, GameObject& ui, const Family& family) {
    GameObject& root = scene.create(family.root, &ui);
    PlayerSelection& row = root.add_component<PlayerSelection>();
    row.Family = family.prefix;
    root.add_component<platform::AudioSource>();
    const platform::ClipBank& clips = scene.engine().clips();
    for (const Item& item : family.items) {
        row.GunsPrice.push_back(item.price);
        row.NameofGun.emplace_back(item.name);
        row.FireAudioClip.push_back(clips.get(item.sound));
    }
    // Worked out once and passed to both builders, so that the model on the pedestal and the
    // panel's texts open on the same item.
    const std::size_t shown = opening_item(family);
    build_display(scene, family, row, shown);
    build_row_panel(scene, root, family, row, shown);
    return row;
}

}  // namespace

void build_shop_scene(Scene& scene) {
    platform::Material& sky = material(scene, "Sky", colours::sky);
    scene.render_settings().skybox = &sky;
    // Looking down a little, so that the pedestals stand above the rows' panels.
    camera(scene, "Main Camera", {0, 1.0f, -7.0f}, {0, 0, 0});
    platform::Material& grass = material(scene, "Grass", colours::grass);
    grass.properties().texture = platform::TextureKind::Grass;
    solid(scene, nullptr, "Ground", MeshShape::Plane, grass, {30, 1, 30});
    // Nothing of the shop's own calls on it: it carries the corner's tune.
    GameObject* holder = nullptr;
    add_corner_music(add_script_holder(scene, holder));

    GameObject& ui = canvas(scene, "Shop_Canvas");
    platform::Text& balance = text(scene, ui, "totalEarningTxt", {760, 110, 400, 110}, "$ 0", 80.0f, colours::yellow);
    PlayerSelection& toys = build_row(scene, ui, kToys);
    PlayerSelection& cars = build_row(scene, ui, kCars);
    toys.totalEarningTxt = balance;
    cars.totalEarningTxt = balance;

    // Built after the rows so that it covers them, and handed to both, since either row's Pick can
    // start the loading.
    GameObject& loading = panel(scene, ui, "LoadingPanel", {0, 0, 1920, 1080}, colours::purple).game_object();
    text(scene, loading, "Title", {460, 440, 1000, 160}, "Off to the park...", 90.0f);
    loading.set_active(false);
    toys.LoadingPanel = loading;
    cars.LoadingPanel = loading;
    // Over the loading screen: Back and Home leave at once, whatever the screen is doing.
    back_button(scene, ui, "Back", {60, 30, 280, 150}, "Back", colours::red).add_listener([&toys] { toys.Back(); });
    // Like Back, this is wired to the toys' row alone: it concerns the whole screen, so one press
    // makes one call although there are two rows.
    button(scene, ui, "Bact_To_MainMenu", {1580, 30, 280, 150}, "Home", colours::blue).add_listener([&toys] {
        toys.Bact_To_MainMenu();
    });
    // The names must match those given to the buttons above. "BuyButton", "playButton" and "nobuy"
    // occur in both rows, so one entry serves two buttons.
    constexpr ButtonPicture kPictures[] = {
        {"BuyButton", platform::ImageKind::Coin}, {"playButton", platform::ImageKind::Tick},
        {"nobuy", platform::ImageKind::Tick},     {"Back", platform::ImageKind::Back},
        {"Bact_To_MainMenu", platform::ImageKind::Home},
    };
    // Comes last because the buttons have to exist before they can be found by name.
    picture_buttons(scene, kPictures);
}
