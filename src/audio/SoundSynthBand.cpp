#include "audio/SoundSynthBand.h"

#include <algorithm>

#include "audio/SoundSynthScore.h"

namespace synth {

void play_line(Band& band, const Line& line, double at_time, double step) {
    if (line.notes.empty()) return;
    for (const ScoreNote& n : read_melody(line.notes)) {
        tone(band.out, *line.timbre, at_time + n.step * step, n.length * step, midi(n.note + line.shift),
             band.touch(line.level));
    }
}

LongClip play_in_sections(const std::vector<double>& seconds, double ring, Noise noise,
                          const std::function<void(Band& band, std::size_t section)>& play, double low,
                          double high) {
    std::size_t total = 0;
    for (const double s : seconds) total += at(s);
    const std::size_t rung = at(ring);
    LongClip tune(total, rung);
    Samples spill;    // what the last section rang on into this one
    Samples section;  // one buffer for every section, so made once
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const std::size_t length = at(seconds[i]);
        section.assign(length + rung, 0.0f);
        std::copy(spill.begin(), spill.end(), section.begin());
        Band band{section, noise, low, high};
        play(band, i);
        noise = band.noise;
        tune.append(section.data(), length);
        spill.assign(section.begin() + static_cast<std::ptrdiff_t>(length), section.end());
    }
    tune.add_to_start(spill.data(), spill.size());
    return tune;
}

bool lines_fill_bars(std::string_view chords, std::initializer_list<const Line*> lines) {
    const int bars = bars_of_chords(chords);
    for (const Line* line : lines) {
        if (!line->notes.empty() && bars_of_melody(line->notes) != bars) return false;
    }
    return true;
}

}  // namespace synth
