#pragma once

// Ctrl-C or a polite kill of a headless run asks the game to quit between
// frames, as closing the window would, so that quit handlers run and queued
// analytics are written. A second signal ends the process at once.
class QuitSignals {
public:
    static void install();
    static bool requested();
};
