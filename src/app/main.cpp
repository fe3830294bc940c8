/*
 * Hands the command line to run_game, whose result becomes the exit code.
 */
#include "app/GameMain.h"

int main(int argc, char** argv) { return run_game(argc, argv); }
