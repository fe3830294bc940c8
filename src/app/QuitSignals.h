#pragma once

// Ctrl-C or a polite kill of a headless run asks the game to quit between
// frames, as closing the window would, so that quit handlers run and queued
// analytics are written. A second signal ends the process at once, and so
// does the first one when the game has not ended kGraceSeconds after it (a
// frame that does not finish).
class QuitSignals {
public:
    static constexpr unsigned kGraceSeconds = 5;

    static void install(unsigned grace_seconds = kGraceSeconds);
    static bool requested();
};
