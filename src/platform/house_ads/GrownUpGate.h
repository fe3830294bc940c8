#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AddressOpener.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
class Text;

// Nothing leaves the game without a grown-up: an address opener that, asked
// to open an address (or to let a grown-up's choice in the game go on, see
// ask), first puts a question in front of the running scene, a
// sum written in words ("What is seven plus eight?") to be answered on a
// keypad. A child who cannot yet read it has about one chance in a hundred
// of typing the two digits. The right answer hands the address to the inner
// opener; a wrong one, the close button or leaving the scene opens nothing.
//
// An address the inner opener would refuse (see AddressOpener::is_openable)
// is refused at once, without a question. The questions follow from the seed,
// so a headless run asks the same ones every time.
//
// Whoever keeps other things over the screen (the game's banner) hears when
// the question comes in front and when it goes (answered or closed); a
// question that goes with its scene says nothing, the next scene sets its own.
class GrownUpGate : public AddressOpener {
public:
    static constexpr const char* kGateName = "Grown_Up_Gate";
    static constexpr const char* kQuestionName = "Gate_Question";
    static constexpr const char* kAnswerName = "Gate_Answer";
    static constexpr const char* kOkName = "Gate_OK";
    static constexpr const char* kClearName = "Gate_Clear";
    static constexpr const char* kCloseName = "Gate_Back";
    // The keys are "Gate_Key_0" .. "Gate_Key_9".
    static std::string key_name(int digit);

    GrownUpGate(std::unique_ptr<AddressOpener> inner, std::uint32_t seed);

    // True when the address waits for the answer (or, with no scene to ask
    // in, is dropped with a log line); false when it could never be opened.
    bool open(const std::string& address) override;

    // The same question before something inside the game that only a
    // grown-up may do (the grown-ups' corner, more play time): the right
    // answer runs `action`; a wrong one, the close button or leaving the
    // scene does not. `what` names it in the log ("the grown-ups' corner").
    // False with no scene to ask in.
    bool ask(std::string what, std::function<void()> action);

    // The gate the engine opens addresses through, or null when its opener
    // is not one (a test's recording opener).
    static GrownUpGate* of(Engine& engine);

    void set_front_listener(std::function<void(bool in_front)> listener) { front_listener_ = std::move(listener); }

    // The gate on screen in the running scene.
    bool asking() const;
    const std::string& question() const { return question_; }
    int answer() const { return answer_; }
    const std::string& waiting_address() const { return address_; }
    AddressOpener& inner() { return *inner_; }

    // What the keypad does.
    void type(int digit);
    void clear();
    void submit();
    void close();

private:
    // Puts the question up in the running scene, or false with none.
    bool put_up();
    void next_question();
    GameObject& build(Scene& scene);
    void show_typed();
    void take_down();
    void set_in_front(bool in_front);

    std::unique_ptr<AddressOpener> inner_;
    std::uint32_t state_;
    std::string question_;
    int answer_ = 0;
    std::string typed_;
    std::string address_;
    // What waits inside the game instead of an address, and its name.
    std::function<void()> action_;
    std::string action_name_;
    GameObject* gate_ = nullptr;
    Text* typed_text_ = nullptr;
    const Scene* scene_ = nullptr;
    std::uint64_t scene_load_ = 0;
    std::function<void(bool)> front_listener_;
    bool in_front_ = false;
};

}  // namespace platform
