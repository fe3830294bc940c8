#pragma once

// main(): parses the command line and runs the game; returns the exit code.
int run_game(int argc, char** argv);
