#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// The grown-ups' corner, opened from the main menu behind the grown-up
// question: the house ads on or off, the daily play-time reminder for school
// days and for the weekend, the music's and the effects' volumes, a fresh
// start for another child, and a summary of play from the game's own
// analytics file. Every choice is stored at once.
class Grown_Ups_Corner : public platform::Component {
public:
    // The summary of play, line by line: today, the last seven days, levels
    // won, the last play.
    platform::RefList<platform::Text> Summary_Lines{this, "Summary_Lines", 4};
    // The fresh start's two questions, one after the other, and what it says after.
    platform::Ref<platform::GameObject> Fresh_Start_Panel{this, "Fresh_Start_Panel"};
    platform::Ref<platform::GameObject> Fresh_Start_Sure_Panel{this, "Fresh_Start_Sure_Panel"};
    platform::Ref<platform::Text> Fresh_Start_Note{this, "Fresh_Start_Note"};

    void awake() override;
    void start() override;

    // 1 shows house ads, 0 turns them off.
    void House_Ads(std::int32_t on);
    // Minutes of play a day (0 off, 15, 30, 45, 60).
    void School_Reminder(std::int32_t minutes);
    void Weekend_Reminder(std::int32_t minutes);
    // Steps 1 (quietest) to 5.
    void Music_Volume(std::int32_t step);
    void Effects_Volume(std::int32_t step);
    void Fresh_Start_Pressed();
    void Fresh_Start_Sure();
    void Fresh_Start_Yes();
    void Fresh_Start_No();
    void Back_Pressed();

private:
    void click();
    void show_summary();

    AudioIM* audio_ = nullptr;
};
