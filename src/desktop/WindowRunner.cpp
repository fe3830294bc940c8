#include "desktop/WindowRunner.h"

// No window yet: the app falls back to a headless run.
bool window_support_available() { return false; }
int run_in_window(GameApp&, const Scenario*) { return 2; }
