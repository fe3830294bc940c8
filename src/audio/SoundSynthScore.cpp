/*
 * Turns written tunes into notes and chords placed on a count of steps. A melody is split by words
 * and walked by bars, which hands each word to a callback with the current step and moves on by
 * the length that comes back, so read_melody and bars_of_melody share one check that bars are
 * full. Chord lines skip that walk: read_chords divides each bar between its names and starts
 * every chord where the previous one ended. Text that does not read leaves through fail as a
 * ScoreError, so a caller never gets half a line.
 */
#include "audio/SoundSynthScore.h"

#include <cctype>

namespace synth {

namespace {

// Words split at spaces; a "|" is a word of its own even where it touches one.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    const auto apart = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) || text[k] == '|'; };
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Taking the "|" here means the scan below starts on a character of a word, or at the end
        // of the text after trailing spaces, where nothing is added.
        if (i < text.size() && text[i] == '|') {
            out.push_back(text.substr(i++, 1));
            continue;
        }
        const std::size_t from = i;
        while (i < text.size() && !apart(i)) ++i;
        if (i > from) out.push_back(text.substr(from, i - from));
    }
    return out;
}

[[noreturn]] void fail(std::string_view text, std::string_view word, const char* why) {
    throw ScoreError{std::string(why) + ": \"" + std::string(word) + "\" in \"" + std::string(text) + "\""};
}

// "C", "F#", "Bb" at the start of `word`: pitch class and letters used.
int pitch_class(std::string_view text, std::string_view word, std::size_t& used) {
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (word.empty() || word[0] < 'A' || word[0] > 'G') fail(text, word, "not a note");
    int pc = kLetters[word[0] - 'A'];
    used = 1;
    if (word.size() > 1 && (word[1] == '#' || word[1] == 'b')) {
        pc += word[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 first keeps a flat C in range: "Cb" gives -1 and so 11, while "B#" gives 12 and
    // wraps to 0.
    return (pc + 12) % 12;
}

// Digits only, so a sign fails too: "E5--4" is cut at its first dash and leaves "-4" here.
int number(std::string_view text, std::string_view word, std::string_view digits) {
    if (digits.empty()) fail(text, word, "a number is missing");
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) fail(text, word, "not a number");
        n = n * 10 + (c - '0');
    }
    return n;
}

// Runs `each` over the line's words, checking that every bar is full.
template <class Each>
int bars(std::string_view text, Each each) {
    int step = 0;
    int bar_start = 0;
    int count = 0;
    const std::vector<std::string_view> list = words(text);
    // Runs one past the last word, so that the final bar is checked and counted without a closing
    // "|".
    for (std::size_t i = 0; i <= list.size(); ++i) {
        const bool end = i == list.size();
        if (end || list[i] == "|") {
            if (end && step == bar_start) break;  // a closing "|" before the end
            // The sum must be exactly 16, so a note cannot be held across a bar line.
            if (step - bar_start != kStepsPerBar) fail(text, end ? "" : list[i], "a bar that is not 16 steps");
            bar_start = step;
            ++count;
            continue;
        }
        step += each(list[i], step);
    }
    return count;
}

}  // namespace

std::vector<int> Chord::tones(int low) const {
    const int third = minor ? 3 : 4;
    std::vector<int> offsets{0, third, 7};
    if (seventh) offsets.push_back(10);
    std::vector<int> out;
    // The lowest pitch at or above `low` with the root's class. The second % 12 is needed because
    // C++ keeps the sign: for low 57 and root 0, -57 % 12 is -9, which becomes 3, and the base is
    // 60.
    const int base = low + ((root - low) % 12 + 12) % 12;
    for (int o : offsets) out.push_back(base + o);
    return out;
}

std::vector<ScoreNote> read_melody(std::string_view text) {
    std::vector<ScoreNote> out;
    bars(text, [&](std::string_view word, int step) {
        const std::size_t dash = word.find('-');
        if (dash == std::string_view::npos) fail(text, word, "a note without its length");
        const int length = number(text, word, word.substr(dash + 1));
        if (length <= 0) fail(text, word, "a note of no length");
        const std::string_view name = word.substr(0, dash);
        // A rest adds no note, but its length is still returned, so what follows starts later.
        if (name != "R") {
            std::size_t used = 0;
            const int pc = pitch_class(text, word, used);
            const int octave = number(text, word, name.substr(used));
            // Octave 4 starts at 60, so "A4" gives 12 * 5 + 9 = 69.
            out.push_back({step, length, 12 * (octave + 1) + pc});
        }
        return length;
    });
    return out;
}

std::vector<Chord> read_chords(std::string_view text) {
    std::vector<Chord> out;
    for (std::string_view bar : words(text)) {
        std::vector<std::string_view> names;
        std::size_t from = 0;
        // A trailing comma leaves an empty last name, which pitch_class then rejects.
        for (std::size_t comma = bar.find(','); ; comma = bar.find(',', from)) {
            names.push_back(bar.substr(from, comma == std::string_view::npos ? comma : comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        if (names.size() > 2) fail(text, bar, "more than two chords in a bar");
        const int length = kStepsPerBar / static_cast<int>(names.size());
        for (std::string_view name : names) {
            std::size_t used = 0;
            // "C F,G" gives steps 0, 16 and 24 with lengths 16, 8 and 8.
            Chord c{static_cast<int>(out.empty() ? 0 : out.back().step + out.back().length), length,
                    pitch_class(text, name, used)};
            const std::string_view kind = name.substr(used);
            if (kind == "m") {
                c.minor = true;
            } else if (kind == "7") {
                c.seventh = true;
            } else if (!kind.empty()) {
                fail(text, name, "not a chord");
            }
            out.push_back(c);
        }
    }
    return out;
}

int bars_of_melody(std::string_view text) {
    // Only the lengths count here; note names are checked by read_melody.
    return bars(text, [&](std::string_view word, int) {
        const std::size_t dash = word.find('-');
        if (dash == std::string_view::npos) fail(text, word, "a note without its length");
        return number(text, word, word.substr(dash + 1));
    });
}

int bars_of_chords(std::string_view text) {
    const std::vector<Chord> chords = read_chords(text);
    // The end of the last chord in whole bars: for "C F,G", (24 + 8) / 16 = 2.
    return chords.empty() ? 0 : (chords.back().step + chords.back().length) / kStepsPerBar;
}

}  // namespace synth
