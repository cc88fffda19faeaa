// shot_text.h -- text read back from a screenshot through the game's 8 x 16
// font, as the real back end draws it in its message boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "x_session.h"

namespace xtest {

// The shot as a picture of width x height stretched over it: one pixel from
// the middle of each picture pixel.
Shot PicturePixels(const Shot& shot, unsigned width, unsigned height);

// The lines of text drawn in colour ink within columns left..right and rows
// top..bottom (inclusive), one pixel per glyph pixel; any other colour is
// paper. The text cells may start anywhere: the one placement of the cell
// grid where every cell is a printable character is read. Blank lines and the
// blanks every line starts with are left out; no lines when no placement fits
// or two read differently.
std::vector<std::string> ReadText(const Shot& shot, unsigned left, unsigned top, unsigned right, unsigned bottom,
                                  uint32_t ink);

}  // namespace xtest
