// ReadBack.h -- reading what the screens printed back from an image's pixels,
// cell by cell against the platform's own font, with the colours it used.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace screentest {

// The standard VGA text palette as the legacy screen stores it.
constexpr Color kVga[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

constexpr Color kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                kBlue = 0xFF0000FF, kMagenta = 0xFFFE00FE;

// The text of n cells from (row, column), counted from 1. A cell drawn only
// in fg and bg reads as the character whose glyph its fg pixels form (a blank
// for none); '#' marks a cell with any other colour, '?' an unknown shape.
std::string TextAt(ImageHandle image, int row, int column, int n, Color fg, Color bg);

// Text padded with blanks to n characters.
std::string Padded(const std::string& text, size_t n);

}  // namespace screentest
