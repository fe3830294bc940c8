#pragma once

namespace platform {
class ClipBank;
}

// Makes every clip the game plays, in code: the music, the ambient loops,
// the click and horn, the impact sounds and the loading loop.
void synthesize_game_clips(platform::ClipBank& bank);
