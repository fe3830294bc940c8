/*
 * Resets the game's process-wide state after the test world exists and before a derived world sets
 * up scenes, and matches log lines whole.
 */
#include "GameWorld.h"

#include <algorithm>

#include "gameplay/MainScript.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

GameWorld::GameWorld() {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    MainScript::reset_for_tests();
}

bool GameWorld::logged(const std::string& text) const {
    const auto lines = plain_log();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
