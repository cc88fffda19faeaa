// font.h -- the 8 x 16 glyphs of all 256 byte values in the code page 437
// layout.
#pragma once

#include <cstdint>

// Sixteen row bytes of a glyph, top row first; bit 7 is the leftmost pixel.
const uint8_t* Glyph(unsigned char code);
