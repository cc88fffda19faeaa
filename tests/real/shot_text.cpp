// shot_text.cpp -- text read back from a screenshot through the game's font.
#include "shot_text.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "common/font.h"

namespace xtest {
namespace {

using Rows = std::array<uint8_t, 16>;

// Printable characters by their row bytes.
const std::map<Rows, char>& PrintableGlyphs() {
  static const std::map<Rows, char> glyphs = [] {
    std::map<Rows, char> m;
    for (int c = 32; c < 127; ++c) {
      Rows rows;
      const uint8_t* g = Glyph(static_cast<unsigned char>(c));
      std::copy(g, g + 16, rows.begin());
      // emplace keeps the entry already there, so of two characters drawn alike the one with the
      // lower code is read back.
      m.emplace(rows, static_cast<char>(c));
    }
    return m;
  }();
  return glyphs;
}

// The grid of whole cells from (x0, y0) to (right, bottom): false unless every
// cell is a printable glyph and the cells hold all of the area's ink.
bool ReadGrid(const Shot& s, unsigned x0, unsigned y0, unsigned right, unsigned bottom, uint32_t ink, long areaInk,
              std::vector<std::string>& lines) {
  long cellsInk = 0;
  // Both limits are inclusive, so a cell must fit whole: rows 0 to 31 hold cells at 0 and 16, but
  // from y0 = 1 only the one at 1.
  for (unsigned cy = y0; cy + 15 <= bottom; cy += 16) {
    std::string line;
    for (unsigned cx = x0; cx + 7 <= right; cx += 8) {
      Rows rows{};
      for (unsigned gy = 0; gy < 16; ++gy)
        for (unsigned gx = 0; gx < 8; ++gx) {
          if (s.At(cx + gx, cy + gy) != ink) continue;
          // The leftmost pixel is the top bit, as in the font's rows: gx 0 sets 0x80, gx 7 sets
          // 0x01.
          rows[gy] |= static_cast<uint8_t>(0x80 >> gx);
          ++cellsInk;
        }
      auto found = PrintableGlyphs().find(rows);
      if (found == PrintableGlyphs().end()) return false;
      line += found->second;
    }
    // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) lines.push_back(line);
  }
  // Ink left over lies in the margins outside the whole cells, so this placement would lose part
  // of the text.
  if (cellsInk != areaInk) return false;
  // Each kept line has a non-blank character, so indent becomes a real column; with no lines, npos
  // is never used.
  size_t indent = std::string::npos;
  for (const std::string& l : lines) indent = std::min(indent, l.find_first_not_of(' '));
  for (std::string& l : lines) l.erase(0, indent);
  return true;
}

}  // namespace

Shot PicturePixels(const Shot& shot, unsigned width, unsigned height) {
  Shot picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(static_cast<size_t>(width) * height);
  // Doubling keeps the half pixel in integers: 640 wide from a 1280 shot, x = 0 samples column 1
  // and x = 1 column 3.
  for (unsigned y = 0; y < height; ++y)
    for (unsigned x = 0; x < width; ++x)
      picture.rgb[static_cast<size_t>(y) * width + x] =
          shot.At((2 * x + 1) * shot.width / (2 * width), (2 * y + 1) * shot.height / (2 * height));
  return picture;
}

std::vector<std::string> ReadText(const Shot& shot, unsigned left, unsigned top, unsigned right, unsigned bottom,
                                  uint32_t ink) {
  if (right >= shot.width || bottom >= shot.height || left > right || top > bottom) return {};
  long areaInk = 0;
  for (unsigned y = top; y <= bottom; ++y)
    for (unsigned x = left; x <= right; ++x) areaInk += shot.At(x, y) == ink;
  std::optional<std::vector<std::string>> read;
  for (unsigned oy = 0; oy < 16; ++oy)
    for (unsigned ox = 0; ox < 8; ++ox) {
      std::vector<std::string> lines;
      if (!ReadGrid(shot, left + ox, top + oy, right, bottom, ink, areaInk, lines) || lines.empty()) continue;
      // Several placements may fit if they read the same; a differing one makes the text
      // ambiguous.
      if (read && *read != lines) return {};
      read = lines;
    }
  return read.value_or(std::vector<std::string>{});
}

}  // namespace xtest
