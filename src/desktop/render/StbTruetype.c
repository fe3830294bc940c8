// The font rasteriser the UI draws its text with (Debian's stb headers; the
// desktop links the same code from Debian's libstb).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
