#pragma once

class GameApp;
struct Scenario;

// True when this build can open a window.
bool window_support_available();
// Plays in a window until it is closed or the app quits; a scenario, when
// given, is carried out on the real clock. Returns the exit code.
int run_in_window(GameApp& app, const Scenario* scenario);
