/*
 * Runs the level's countdown and ends the level when it reaches zero. start() restores sound and
 * time and picks the limit; update() counts down, refreshes the text and, once only, shows the
 * time-up screen and stops the game.
 */
#include "gameplay/MainScript.h"

#include <array>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "state/StaticVariables.h"

namespace {
// Truncation toward zero that stays defined for any float the clock can reach.
std::int32_t truncate(float value) {
    // Converting a float outside the integer's range is undefined, so large values are capped. The
    // negated test also catches NaN, which becomes 2000000000.
    if (!(std::fabs(value) < 2.0e9f)) return value < 0.0f ? -2000000000 : 2000000000;
    return static_cast<std::int32_t>(value);
}

// Seconds allowed for levels 1 to 10; level 7 shares level 4's limit.
constexpr std::array<float, 10> kLevelSeconds{110, 120, 135, 140, 145, 150, 140, 160, 165, 170};
}  // namespace

void MainScript::start() {
    engine().audio().set_listener_volume(1.0f);
    Time_Addi_Stopper = true;
    engine().audio().set_listener_volume(1.0f);
    Time_Up->set_active(false);
    engine().time().set_time_scale(1.0f);
    InitializeLevel();
}

void MainScript::InitializeLevel() { targetTime = limit_for_level(StaticVariables::MaxLevels); }

float MainScript::limit_for_level(std::int32_t level) {
    if (level >= 1 && level <= static_cast<std::int32_t>(kLevelSeconds.size())) {
        return kLevelSeconds[static_cast<std::size_t>(level - 1)];
    }
    // Levels outside 1 to 10 keep the time already in targetTime.
    return targetTime;
}

void MainScript::update() {
    targetTime -= engine().time().delta_time();
    TimeText->text = ToHourseMinutesSeconds(targetTime);
    // The flag makes this run once, although targetTime stays at 0 afterwards.
    if (targetTime <= 0.0f && Time_Addi_Stopper) {
        targetTime = 0.0f;
        Time_Up->set_active(true);
        ChotaCar->set_active(false);
        Time_Addi_Stopper = false;
        pause_Button->set_active(false);
        engine().audio().set_listener_volume(0.0f);
        engine().time().set_time_scale(0.0f);
    }
}

std::string MainScript::ToHourseMinutesSeconds(float seconds) {
    const std::int32_t whole = truncate(seconds);
    const std::int32_t minutes = whole / 60;
    // For 135.7 seconds, minutes is 2 and the rest 15, giving "02 : 15".
    const std::int32_t rest = truncate(std::fmod(seconds, 60.0f));
    return ToDualDigit(minutes) + " : " + ToDualDigit(rest);
}

std::string MainScript::ToDualDigit(std::int32_t value) {
    std::string digits = std::to_string(value);
    if (value <= 9) digits.insert(digits.begin(), '0');
    return digits;
}
