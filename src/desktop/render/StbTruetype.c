// The font rasteriser the UI draws its text with, from Debian's stb headers,
// for builds without Debian's libstb to link it from (the browser build).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
