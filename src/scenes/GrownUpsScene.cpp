// The grown-ups' corner, reached from the main menu's padlock through the
// grown-up question. A quiet grey-blue page in rows: the house ads, the
// daily reminder for school days and for the weekend, the music's and the
// effects' volumes, a fresh start (asked twice) and, on the right, the
// summary of play with the promise that nothing leaves the device. Each row
// marks the choice in force, read from the store. No ads here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/Grown_Ups_Corner.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"
#include "state/PlayTime.h"
#include "state/StoredKeys.h"
#include "state/Volumes.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Scene;
using namespace SceneKit;

constexpr Color kPage = Color::rgb(70, 90, 130);
constexpr Color kRow = Color::rgb(90, 112, 156);
constexpr Color kChoice = Color::rgb(60, 130, 200);
// Dark text for the white summary card. Text on the coloured rows passes no colour and takes the
// text helper's own.
constexpr Color kInk = Color::rgb(40, 40, 70);

constexpr float kRowX = 30.0f;
constexpr float kRowH = 120.0f;
// The summary card's top is also at 170, written there as a number, so the two move together.
constexpr float kFirstRowY = 170.0f;
// The step from one row's top to the next, not the space between them: 138 less the row height of
// 120 leaves 18 units free.
constexpr float kRowGap = 138.0f;
// Also the x, inside a row, where the first choice button starts.
constexpr float kLabelW = 400.0f;
constexpr float kChoiceW = 150.0f;
constexpr float kChoiceGap = 18.0f;
// Five choices after the label, and a margin.
constexpr float kRowW = kLabelW + 5 * kChoiceW + 4 * kChoiceGap + 12.0f;
// With a row width of 400 + 750 + 72 + 12 = 1234, the card starts at 30 + 1234 + 30 = 1294.
// Widening the rows narrows the card, whose right edge is fixed at 1880.
constexpr float kCardX = kRowX + kRowW + 30.0f;
// Smaller than the screens' own, so that it leaves the choice's word readable.
constexpr float kTickSize = 56.0f;

using Handler = void (Grown_Ups_Corner::*)(std::int32_t);

struct Option {
    std::int32_t value;
    // Null means that option_label makes the word from the value.
    const char* label;
};

// A row: its name, what it says, the handler its buttons call with their
// value, the options, and the choice in force as the store holds it.
struct Row {
    // Has to end in "_Row", because handler_name cuts that many characters off to name the
    // buttons.
    const char* name;
    const char* label;
    Handler handler;
    std::vector<Option> options;
    // A plain function pointer, so the lambdas given for it cannot capture. What it returns has to
    // be one of the options' values for a choice to match.
    std::int32_t (*current)(const platform::KeyValueStore& store);
};

std::vector<Option> reminder_options() {
    std::vector<Option> out;
    for (std::int32_t minutes : PlayTime::kChoices) out.push_back({minutes, nullptr});
    return out;
}

std::vector<Option> volume_options() {
    std::vector<Option> out;
    // Steps count from 1 and include kSteps. A row has room for five: a sixth button would start
    // at 400 + 5 * 168 = 1240, past the row's width of 1234.
    for (std::int32_t step = 1; step <= Volumes::kSteps; ++step) out.push_back({step, nullptr});
    return out;
}

std::vector<Row> rows() {
    // The house ads setting is stored the other way round from its buttons: a stored 1 means off
    // and gives option 0, and anything else gives option 1, "On". The other rows return the chosen
    // minutes or step as it is.
    return {
        {"House_Ads_Row", "House ads", &Grown_Ups_Corner::House_Ads, {{1, "On"}, {0, "Off"}},
         [](const platform::KeyValueStore& s) { return s.get_int(StoredKeys::House_Ads_Off) == 1 ? 0 : 1; }},
        {"School_Reminder_Row", "School days\n(minutes a day)", &Grown_Ups_Corner::School_Reminder, reminder_options(),
         [](const platform::KeyValueStore& s) { return PlayTime::chosen_minutes(s, false); }},
        {"Weekend_Reminder_Row", "Weekend\n(minutes a day)", &Grown_Ups_Corner::Weekend_Reminder, reminder_options(),
         [](const platform::KeyValueStore& s) { return PlayTime::chosen_minutes(s, true); }},
        {"Music_Volume_Row", "Music volume", &Grown_Ups_Corner::Music_Volume, volume_options(),
         [](const platform::KeyValueStore& s) { return Volumes::step(s, Volumes::Kind::Music); }},
        {"Effects_Volume_Row", "Effects volume", &Grown_Ups_Corner::Effects_Volume, volume_options(),
         [](const platform::KeyValueStore& s) { return Volumes::step(s, Volumes::Kind::Effects); }},
    };
}

// The handler's name without the class, for the buttons' names ("Music_Volume3").
std::string handler_name(const Row& row) {
    const std::string name = row.name;
    // "House_Ads_Row" gives "House_Ads", and build_row adds the value, so its buttons are
    // "House_Ads1" and "House_Ads0".
    return name.substr(0, name.size() - std::string("_Row").size());
}

std::string option_label(const Option& option, const Row& row) {
    if (option.label != nullptr) return option.label;
    // Zero reads as "Off" only in the two reminder rows, told apart by their handler. A volume
    // step of 3 shows as "3".
    if (row.handler == &Grown_Ups_Corner::School_Reminder || row.handler == &Grown_Ups_Corner::Weekend_Reminder) {
        return option.value == 0 ? "Off" : std::to_string(option.value);
    }
    return std::to_string(option.value);
}

// Builds one row from left to right: label, then a button for each option, then the mark over the
// choice in force. Buttons are placed relative to the row, so only y differs between rows.
void build_row(Scene& scene, GameObject& page, Grown_Ups_Corner& corner, const Row& row, float y) {
    GameObject& obj = panel(scene, page, row.name, {kRowX, y, kRowW, kRowH}, kRow).game_object();
    platform::Text& label = text(scene, obj, "Label", {24, 0, kLabelW - 24, kRowH}, row.label, 40.0f);
    label.align = platform::TextAlign::Left;
    GameObject& frame = choice_frame(scene, obj);
    std::vector<Choice_Mark::Choice> choices;
    float x = kLabelW;
    const Handler handler = row.handler;
    for (const Option& option : row.options) {
        const std::int32_t value = option.value;
        platform::Button& b = button(scene, obj, handler_name(row) + std::to_string(value), {x, 10, kChoiceW, kRowH - 20},
                                     option_label(option, row), kChoice);
        // Handler and value are copied because the row and its options are gone once the scene is
        // built. The corner is held by reference and belongs to the same scene as the button.
        b.add_listener([&corner, handler, value] { (corner.*handler)(value); });
        // Ties the value to its button, so that the number read from the store can be matched to
        // the object to mark.
        choices.push_back({value, &b.game_object()});
        x += kChoiceW + kChoiceGap;
    }
    const auto current = row.current;
    platform::Engine* engine = &scene.engine();
    // The mark gets a function, not a number, so each call reads the store afresh and sees a
    // choice made since the page was built. It captures the engine and the row's function pointer,
    // not the row, which does not last.
    Choice_Mark& mark =
        choice_mark(scene, obj, frame, [engine, current] { return current(engine->store()); }, std::move(choices));
    // The tick is an outer object with a descendant of the same name. Both get the same square, or
    // the inner one would keep its old size; a missing descendant is skipped.
    for (GameObject* tick : {&*mark.Tick, mark.Tick->find_descendant("Tick")}) {
        if (tick == nullptr) continue;
        if (auto* widget = tick->get_component<platform::Widget>()) widget->rect = {0, 0, kTickSize, kTickSize};
    }
    // Half of 56 is 28, which makes the square a full circle.
    if (auto* tick = mark.Tick->get_component<platform::Image>()) tick->corner_radius = kTickSize / 2;
    if (auto* mark_text = mark.Tick->get_component_in_children<platform::Text>()) mark_text->font_size = 40.0f;
}

// A question shown in front; its yes and no.
GameObject& question(Scene& scene, GameObject& page, const std::string& name, const std::string& title,
                     const std::string& body, const std::string& yes_name, const std::string& yes_label,
                     Grown_Ups_Corner& corner, void (Grown_Ups_Corner::*yes)()) {
    // Centred across the 1920 page: 420 units are left on either side of the 1080 wide panel. It
    // is returned still showing; the caller hides it.
    GameObject& obj = modal_panel(scene, page, name, {420, 220, 1080, 620}, colours::card).game_object();
    text(scene, obj, "Title", {40, 30, 1000, 110}, title, 72.0f);
    text(scene, obj, "Body", {60, 150, 960, 220}, body, 44.0f);
    button(scene, obj, yes_name, {90, 420, 420, 150}, yes_label, colours::red).add_listener([&corner, yes] {
        (corner.*yes)();
    });
    // Both questions use this same button name and handler, and the handler is not told which
    // question was answered.
    platform::Button& no = button(scene, obj, "Fresh_Start_No", {570, 420, 420, 150}, "No, keep it", colours::green);
    no.add_listener([&corner] { corner.Fresh_Start_No(); });
    // No takes the back role, so stepping back declines and does not confirm.
    back_role(no.game_object());
    return obj;
}

}  // namespace

void build_grown_ups_scene(Scene& scene) {
    scene.create("Main Camera").add_component<platform::Camera>();
    GameObject* holder = nullptr;
    add_corner_music(add_script_holder(scene, holder));
    // Made before the page's widgets, since their listeners refer to it.
    Grown_Ups_Corner& corner = scene.create("Grown_Ups_Corner").add_component<Grown_Ups_Corner>();
    GameObject& page = canvas(scene, "Grown_Ups_Canvas");
    panel(scene, page, "Background", {0, 0, 1920, 1080}, kPage).corner_radius = 0.0f;
    text(scene, page, "Title", {460, 30, 1000, 110}, "For grown-ups", 84.0f);
    back_button(scene, page, "Back_Pressed", {40, 30, 260, 110}, "Back", colours::orange).add_listener([&corner] {
        corner.Back_Pressed();
    });

    const std::vector<Row> all = rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        build_row(scene, page, corner, all[i], kFirstRowY + static_cast<float>(i) * kRowGap);
    }
    // Follows the number of rows: with five, 170 + 5 * 138 + 10 = 870. The button then ends at
    // 990, level with the bottom of the summary card, so another row would push it lower.
    const float fresh_y = kFirstRowY + static_cast<float>(all.size()) * kRowGap + 10.0f;
    button(scene, page, "Fresh_Start_Pressed", {kRowX, fresh_y, 460, 120}, "Fresh start", colours::red)
        .add_listener([&corner] { corner.Fresh_Start_Pressed(); });
    // Starts 40 units after the button and ends at 1264, in line with the rows' right edge.
    corner.Fresh_Start_Note =
        text(scene, page, "Fresh_Start_Note", {kRowX + 500, fresh_y, kRowW - 500, 120}, "", 40.0f);

    GameObject& card = panel(scene, page, "Summary_Card", {kCardX, 170, 1880 - kCardX, 820}, colours::white)
                           .game_object();
    const float card_w = 1880 - kCardX;
    text(scene, card, "Summary_Title", {30, 20, card_w - 60, 90}, "Play so far", 60.0f, kInk);
    for (int i = 0; i < 4; ++i) {
        platform::Text& line = text(scene, card, "Summary_Line" + std::to_string(i),
                                    {40, 140 + static_cast<float>(i) * 80.0f, card_w - 60, 70}, "", 40.0f, kInk);
        line.align = platform::TextAlign::Left;
        // Kept in order from top to bottom, so index i is the line at 140 + i * 80. The fourth
        // ends at 450, clear of the text at 560.
        corner.Summary_Lines.push_back(&line);
    }
    text(scene, card, "Stays_Here", {30, 560, card_w - 60, 220},
         "All of this stays on this device. Nothing is sent anywhere, and nothing leaves the game without a "
         "grown-up.",
         36.0f, kInk);

    // The questions come after the rows and the card so that they lie on top of them. Each yes has
    // its own handler: this one calls Fresh_Start_Sure, and only the second question's calls
    // Fresh_Start_Yes.
    corner.Fresh_Start_Panel = question(
        scene, page, "Fresh_Start_Panel", "A fresh start?",
        "The stars, coins, toys, the prize wheel's wait and the level map start again. The settings stay.",
        "Fresh_Start_Sure", "Yes, go on", corner, &Grown_Ups_Corner::Fresh_Start_Sure);
    corner.Fresh_Start_Sure_Panel =
        question(scene, page, "Fresh_Start_Sure_Panel", "Are you sure?",
                 "All progress goes and cannot come back.", "Fresh_Start_Yes", "Clear it all", corner,
                 &Grown_Ups_Corner::Fresh_Start_Yes);
    // Without these two calls both questions would cover the page as it opens.
    corner.Fresh_Start_Panel->set_active(false);
    corner.Fresh_Start_Sure_Panel->set_active(false);

    constexpr ButtonPicture kPictures[] = {{"Back_Pressed", platform::ImageKind::Back},
                                           {"Fresh_Start_Pressed", platform::ImageKind::Restart}};
    // Runs last because it finds the buttons by name, so the names listed have to match those
    // given above.
    picture_buttons(scene, kPictures);
}
