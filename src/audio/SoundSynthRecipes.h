#pragma once

// The recipe of every clip the game makes; SoundSynth.cpp names them and
// sets their levels. Each returns raw samples at kRate: a loop exactly one
// period long, a one-shot of its own length.

#include "audio/SoundSynthKit.h"

namespace synth {

// Loops.
Samples park_music();
bool park_music_score_reads();
Samples corner_tune();
bool corner_tune_score_reads();
Samples water();
Samples hooting();
Samples park_air();
Samples car_engine();
Samples horse_gallop();

// One-shots.
Samples click();
Samples horn();
Samples failed();
Samples complete();
Samples wooden_knock();
Samples glass_ping();
Samples barrel_thud();
Samples fence_clang();
Samples mailbox_thunk();
Samples brick_crash();
Samples swing_creak();
Samples splash_jingle();
Samples time_up_soft();

}  // namespace synth
