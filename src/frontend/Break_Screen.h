#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class Text;
}

// "Time for a break": the day's play in the park is over. The chosen friend
// waves; the child can go home to the menu, and nowhere else, until the
// next day or until a grown-up answers the grown-up question and gives 15
// more minutes of play.
class Break_Screen : public platform::Component {
public:
    // How long today's play was, in words.
    platform::Ref<platform::Text> Played_Text{this, "Played_Text"};

    void awake() override;
    void start() override;

    void Home_Pressed();
    // The grown-up question first; the right answer gives 15 more minutes.
    void More_Time_Pressed();

    // "You played 15 minutes today." (and "1 minute").
    static std::string played_words(std::int32_t seconds);

private:
    void click();

    AudioIM* audio_ = nullptr;
};
