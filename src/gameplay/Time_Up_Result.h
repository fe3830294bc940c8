#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Mission_Board;

namespace platform {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace platform

// What the time-up panel says as it comes up: the level's mission pictures,
// a tick on each one done and the others greyed, "2 of 3 done", a kind line
// by how close the child came, and a soft sound. The park is silenced at time
// up; this one sound is heard through that (its source is heard when the
// listener is muted), and only while the child's sound setting is on.
class Time_Up_Result : public platform::Component {
public:
    // The level's checklist; none on a level without missions.
    Mission_Board* Board = nullptr;
    // One of each per mission, in the checklist's order.
    platform::RefList<platform::Image> Pictures{this, "Pictures"};
    platform::RefList<platform::GameObject> Ticks{this, "Ticks"};
    platform::Ref<platform::Text> Count_Text{this, "Count_Text"};
    platform::Ref<platform::Text> Kind_Line{this, "Kind_Line"};
    platform::Ref<platform::AudioSource> Soft_Sound{this, "Soft_Sound"};
    // Taken from the game's clips when first needed, so the park never
    // waits for it as it starts.
    std::string Clip_Name = "Time_Up_Soft";

    static constexpr float kFaded = 0.75f;  // the opacity of a picture not done
    // A mission's picture as it shows when not done: greyed and a little see-through.
    static platform::Color faded(const platform::Color& tint);

    static std::string count_line(std::size_t done, std::size_t total);
    static std::string kind_line(std::size_t done, std::size_t total);

    void on_enable() override;
};
