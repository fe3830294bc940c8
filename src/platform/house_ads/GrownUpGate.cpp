/*
 * Holds back an address or an action until a sum has been answered on an on-screen keypad. open
 * and ask both go through put_up, which removes any earlier question, draws a new one, builds its
 * objects and remembers the scene they belong to. The keypad buttons call type, clear, submit and
 * close, and submit is where the waiting address or action is released. The objects belong to the
 * scene, so the stored pointers can outlive them; asking is the test that must pass before gate_
 * is used.
 */
#include "platform/house_ads/GrownUpGate.h"

#include <array>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/house_ads/FrontCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Above the house ads, which sit at 900 and 1000.
constexpr int kGateSortOrder = 1100;

constexpr Color kBackdrop = Color::rgb(10, 10, 30, 0.8f);
constexpr Color kCard = Color::rgb(245, 245, 250);
constexpr Color kInk = Color::rgb(40, 40, 70);
constexpr Color kKey = Color::rgb(90, 110, 150);
constexpr Color kOk = Color::rgb(70, 160, 90);
constexpr Color kClear = Color::rgb(150, 150, 160);
constexpr Color kClose = Color::rgb(200, 80, 70);

// Two numbers from six to nine: every sum has two digits.
constexpr std::array<const char*, 4> kWords = {"six", "seven", "eight", "nine"};
constexpr int kSmallest = 6;
// type ignores digits beyond this many; the sums run from 12 to 18.
constexpr std::size_t kMostDigits = 2;

Text& label(Scene& scene, GameObject& parent, const char* name, Rect rect, std::string value, float size) {
    Text& t = scene.create(name, &parent).add_component<Text>(rect, std::move(value), size, kInk);
    t.align = TextAlign::Center;
    return t;
}

Button& key(Scene& scene, GameObject& parent, const std::string& name, Rect rect, const char* text, Color colour) {
    Button& b = scene.create(name, &parent).add_component<Button>(rect, colour);
    b.label = text;
    return b;
}

}  // namespace

std::string GrownUpGate::key_name(int digit) { return "Gate_Key_" + std::to_string(digit); }

GrownUpGate::GrownUpGate(std::unique_ptr<AddressOpener> inner, std::uint32_t seed)
    : inner_(std::move(inner)), state_(seed) {}

bool GrownUpGate::open(const std::string& address) {
    // The inner opener gives its own refusal, and a question already on screen stays as it is.
    if (!is_openable(address)) return inner_->open(address);
    if (!put_up()) {
        log_plain("No screen to ask a grown-up on: not opening '" + address + "'");
        return true;
    }
    // Stored only after put_up, whose take_down empties it. One request waits at a time: a new one
    // drops the one before.
    address_ = address;
    return true;
}

bool GrownUpGate::ask(std::string what, std::function<void()> action) {
    if (!put_up()) {
        log_plain("No screen to ask a grown-up on: not opening " + what);
        return false;
    }
    // As in open, these are set after put_up because take_down clears them.
    action_name_ = std::move(what);
    action_ = std::move(action);
    return true;
}

GrownUpGate* GrownUpGate::of(Engine& engine) { return dynamic_cast<GrownUpGate*>(&engine.opener()); }

bool GrownUpGate::put_up() {
    Engine* engine = Engine::current_or_null();
    Scene* scene = engine != nullptr ? engine->scenes().current() : nullptr;
    if (scene == nullptr) return false;
    // A question that went with its scene is no longer in front of anything.
    if (!asking()) in_front_ = false;
    // If a question is still up, in_front_ stays true through the swap, so the listener hears
    // nothing of one question replacing another.
    take_down();
    // Must come before build, which copies question_ into the label.
    next_question();
    gate_ = &build(*scene);
    scene_ = scene;
    // Together with the scene pointer this tells a reloaded scene from the one the gate was built
    // in, even if both have the same address.
    scene_load_ = engine->scenes().loads_done();
    set_in_front(true);
    return true;
}

bool GrownUpGate::asking() const {
    Engine* engine = Engine::current_or_null();
    if (engine == nullptr || gate_ == nullptr) return false;
    // The scene and load count are compared before gate_ is dereferenced, since a gate whose scene
    // has ended may point to freed memory.
    return engine->scenes().current() == scene_ && engine->scenes().loads_done() == scene_load_ &&
           !gate_->destroyed();
}

void GrownUpGate::type(int digit) {
    if (!asking() || digit < 0 || digit > 9 || typed_.size() >= kMostDigits) return;
    typed_ += static_cast<char>('0' + digit);
    show_typed();
}

void GrownUpGate::clear() {
    if (!asking()) return;
    typed_.clear();
    show_typed();
}

void GrownUpGate::submit() {
    if (!asking()) return;
    // Compared as text, so an empty or half-typed answer counts as wrong.
    const bool right = typed_ == std::to_string(answer_);
    // Taken out before take_down, which clears the members.
    std::string address = std::move(address_);
    std::function<void()> action = std::move(action_);
    const std::string action_name = action_name_;
    // All state is reset before the action or the inner opener runs, so an action may itself ask a
    // new question without having it wiped afterwards.
    take_down();
    set_in_front(false);
    if (!right) {
        log_plain("Grown-up gate: not the answer, nothing opened");
        return;
    }
    // take_down empties action_ before each new request, so an empty one here means that an
    // address was waiting.
    if (action) {
        log_plain("Grown-up gate: answered, opening " + action_name);
        action();
        return;
    }
    log_plain("Grown-up gate: answered, opening '" + address + "'");
    inner_->open(address);
}

void GrownUpGate::close() {
    if (!asking()) return;
    take_down();
    set_in_front(false);
    log_plain("Grown-up gate: closed, nothing opened");
}

void GrownUpGate::next_question() {
    // A small linear congruential generator: the same seed, the same questions.
    const auto draw = [this] {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the top four bits, because the low bits of such a generator repeat after short
        // cycles. Their 16 values divide evenly among the four words.
        return static_cast<int>((state_ >> 28) % kWords.size());
    };
    const int a = draw();
    const int b = draw();
    // The draws are indexes into kWords, so each is 6 short: 1 and 2 stand for seven and eight,
    // and 1 + 2 + 12 = 15.
    answer_ = a + b + 2 * kSmallest;
    question_ = std::string("What is ") + kWords[static_cast<std::size_t>(a)] + " plus " +
                kWords[static_cast<std::size_t>(b)] + "?";
}

void GrownUpGate::show_typed() {
    if (typed_text_ != nullptr) typed_text_->text = typed_;
}

// The scene that held the gate may have ended with it; only a live gate is taken down.
void GrownUpGate::take_down() {
    if (asking()) gate_->scene().destroy(*gate_);
    gate_ = nullptr;
    typed_text_ = nullptr;
    scene_ = nullptr;
    // question_ and answer_ are not cleared, so their getters still give the last sum after the
    // gate is gone.
    address_.clear();
    action_ = nullptr;
    action_name_.clear();
    typed_.clear();
}

// The listener hears changes only. The flag is updated first, so a listener that calls back into
// the gate finds the new state.
void GrownUpGate::set_in_front(bool in_front) {
    if (in_front == in_front_) return;
    in_front_ = in_front;
    if (front_listener_) front_listener_(in_front);
}

GameObject& GrownUpGate::build(Scene& scene) {
    // The whole screen: no tap reaches what lies under the question.
    const FrontCard front = front_card(scene, kGateName, kGateSortOrder, kBackdrop, {460, 60, 1000, 960}, kCard);
    GameObject& card = front.card;
    label(scene, card, "Gate_Title", {100, 20, 800, 90}, "For grown-ups", 64.0f);
    label(scene, card, kQuestionName, {40, 120, 920, 100}, question_, 52.0f);
    label(scene, card, "Gate_Hint", {40, 215, 920, 60}, "Type the answer to go on.", 32.0f);
    GameObject& box = scene.create("Gate_Answer_Box", &card);
    box.add_component<Panel>(Rect{350, 290, 300, 110}, Color::rgb(225, 228, 240));
    // Kept so that show_typed can update the text; take_down resets it along with gate_.
    typed_text_ = &label(scene, box, kAnswerName, {0, 5, 300, 100}, "", 80.0f);

    // Three columns and two gaps take 490, and a left edge of 255 centres them on the card's width
    // of 1000. The fourth row ends at 930, inside the height of 960.
    constexpr float kKeyW = 150.0f, kKeyH = 110.0f, kGap = 20.0f, kLeft = 255.0f, kTop = 430.0f;
    const auto at = [&](int column, int row) {
        return Rect{kLeft + static_cast<float>(column) * (kKeyW + kGap), kTop + static_cast<float>(row) * (kKeyH + kGap),
                    kKeyW, kKeyH};
    };
    // Keys fill the rows from the top left: 6 lands in column 2 of row 1, counting from 0.
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string text = std::to_string(digit);
        // The listeners capture this, so the gate must outlive the buttons it builds.
        key(scene, card, key_name(digit), at((digit - 1) % 3, (digit - 1) / 3), text.c_str(), kKey)
            .add_listener([this, digit] { type(digit); });
    }
    key(scene, card, kClearName, at(0, 3), "C", kClear).add_listener([this] { clear(); });
    key(scene, card, key_name(0), at(1, 3), "0", kKey).add_listener([this] { type(0); });
    key(scene, card, kOkName, at(2, 3), "OK", kOk).add_listener([this] { submit(); });
    // The way out of the question, which the back key presses too.
    Button& leave = key(scene, card, kCloseName, {880, 20, 100, 100}, "X", kClose);
    leave.role = ButtonRole::Back;
    leave.add_listener([this] { close(); });
    return front.root;
}

}  // namespace platform
