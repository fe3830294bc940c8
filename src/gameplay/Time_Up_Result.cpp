/*
 * Fills the panel each time it is enabled: it reads the board's counts, ticks or greys each
 * mission's picture, writes the two lines and then plays the sound. The static helpers work from
 * their arguments alone.
 */
#include "gameplay/Time_Up_Result.h"

#include "gameplay/Mission_Board.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticVariables.h"

platform::Color Time_Up_Result::faded(const platform::Color& c) {
    // Most of the way to a soft grey, so "not yet" reads without a cross.
    const platform::Color grey{0.55f, 0.56f, 0.62f, 1.0f};
    // The share of the picture's own colour that stays: a red of 1.0 becomes 0.55 + 0.45 * 0.35,
    // about 0.71. The alpha is replaced, not mixed.
    const float keep = 0.35f;
    return {grey.r + (c.r - grey.r) * keep, grey.g + (c.g - grey.g) * keep, grey.b + (c.b - grey.b) * keep, kFaded};
}

std::string Time_Up_Result::count_line(std::size_t done, std::size_t total) {
    if (total == 0) return "";
    return std::to_string(done) + " of " + std::to_string(total) + " done";
}

std::string Time_Up_Result::kind_line(std::size_t done, std::size_t total) {
    // Tested first, so 2 of 3 gets this line and 1 of 3 the next; 0 of 1 also counts as close.
    if (total > 0 && total - done == 1) return "So close! Just one more next time.";
    if (done > 0) return "Well played! Try again to do them all.";
    return "Good try! Let's play again.";
}

void Time_Up_Result::on_enable() {
    const std::size_t done = Board != nullptr ? Board->done_count() : 0;
    const std::size_t total = Board != nullptr ? Board->missions().size() : 0;
    for (std::size_t row = 0; row < Pictures.size() && row < Ticks.size(); ++row) {
        const bool ticked = Board != nullptr && Board->is_done(row);
        if (!ticked) Pictures[row]->color = faded(Pictures[row]->color);
        Ticks[row]->set_active(ticked);
    }
    Count_Text->text = count_line(done, total);
    Kind_Line->text = kind_line(done, total);
    // Last, since leaving here skips nothing but the sound.
    if (!StaticVariables::soundsEnabled) return;
    if (!Soft_Sound->clip) Soft_Sound->clip = engine().clips().get(Clip_Name);
    Soft_Sound->play();
}
