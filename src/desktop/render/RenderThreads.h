#pragma once

#include <string>

namespace platform {

// Mesa's software renderer rasterises with worker threads of its own, named
// "llvmpipe-0", "llvmpipe-1", … Left to the scheduler, two of them sometimes
// wait their turn on one core for a whole frame while another core idles,
// and that frame takes twice as long. Giving worker i the i-th of the cores
// the game may run on keeps them apart; the work among them is shared out
// as they go, so a worker whose core is busy for a moment only takes less.
//
// Does nothing for any other renderer, on one core, or where threads cannot
// be listed (no /proc). Returns how many workers it placed.
int spread_software_render_threads(const std::string& gl_renderer);

}  // namespace platform
