/*
 * Sounds written lines of notes into the band's clip, and separately checks their bar counts,
 * which playing itself never does.
 */
#include "audio/SoundSynthBand.h"

#include "audio/SoundSynthScore.h"

namespace synth {

void play_line(Band& band, const Line& line, double at_time, double step) {
    if (line.notes.empty()) return;
    for (const ScoreNote& n : read_melody(line.notes)) {
        // Levels come from the band's running noise, so an added note or reordered line changes
        // those after it.
        tone(band.out, *line.timbre, at_time + n.step * step, n.length * step, midi(n.note + line.shift),
             band.touch(line.level));
    }
}

bool lines_fill_bars(std::string_view chords, std::initializer_list<const Line*> lines) {
    const int bars = bars_of_chords(chords);
    for (const Line* line : lines) {
        // An empty line passes, as a section may lack a second player.
        if (!line->notes.empty() && bars_of_melody(line->notes) != bars) return false;
    }
    return true;
}

}  // namespace synth
