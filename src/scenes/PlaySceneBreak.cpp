// The park's part of the daily play-time reminder: the clock that counts
// the play toward it, and its gentle "Two more minutes!" note high on the
// screen, under the level's time, on a canvas of its own between the park's
// controls and its dialogues. The note takes no taps.
#include "gameplay/Play_Time_Clock.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

void build_play_break(PlayParts& p) {
    using namespace SceneKit;
    platform::GameObject& ui = canvas(p.scene, "Break_Warning_Canvas", 4);
    platform::GameObject& note =
        panel(p.scene, ui, "Break_Warning", {560, 240, 800, 130}, platform::Color::rgb(255, 245, 200, 0.95f))
            .game_object();
    text(p.scene, note, "Break_Warning_Text", {20, 0, 760, 130}, "Two more minutes!", 72.0f,
         platform::Color::rgb(90, 60, 150));
    auto& clock = p.scene.create("Play_Time_Clock").add_component<Play_Time_Clock>();
    clock.Warning = note;
}
