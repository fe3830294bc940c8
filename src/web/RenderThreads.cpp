#include "desktop/render/RenderThreads.h"

namespace platform {

// A browser runs its rasteriser's threads itself; there is nothing to place.
int spread_software_render_threads(const std::string&) { return 0; }

}  // namespace platform
