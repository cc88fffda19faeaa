// ReadBack.cpp -- text read back from pixels through the platform's font.
#include "ReadBack.h"

#include "common/font.h"
#include "platform/headless.h"

namespace screentest {

namespace {

bool GlyphMatches(unsigned char c, const bool mask[16][8]) {
  // Each byte is one pixel row with bit 7 leftmost; at x = 2 the shift brings bit 5 under 0x80.
  const uint8_t* glyph = Glyph(c);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if (((glyph[y] << x & 0x80) != 0) != mask[y][x]) return false;
  return true;
}

char ReadCell(const uint32_t* px, int width, int row, int column, Color fg, Color bg) {
  bool mask[16][8];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Row and column count from 1, so cell (2, 3) starts at pixel x 16, y 16.
      const uint32_t p = px[((row - 1) * 16 + y) * width + (column - 1) * 8 + x];
      if (p != fg && p != bg) return '#';
      // With fg equal to bg the mask stays empty, so the cell reads as a blank.
      mask[y][x] = p == fg && fg != bg;
    }
  }
  // Printable characters first, so that an empty cell reads as a blank.
  for (int c = 32; c < 127; ++c)
    if (GlyphMatches(static_cast<unsigned char>(c), mask)) return static_cast<char>(c);
  // Reached only by shapes outside 32 to 126; the lowest matching code wins.
  for (int c = 0; c < 256; ++c)
    if (GlyphMatches(static_cast<unsigned char>(c), mask)) return static_cast<char>(c);
  return '?';
}

}  // namespace

std::string TextAt(ImageHandle image, int row, int column, int n, Color fg, Color bg) {
  int width = 0, height = 0;
  const uint32_t* px = headless::Pixels(image, &width, &height);
  std::string text;
  for (int i = 0; i < n; ++i) {
    const int c = column + i;
    // Tested per cell, so text read before the edge is kept ahead of the marker.
    if (!px || row < 1 || row * 16 > height || c < 1 || c * 8 > width) return text + "<outside>";
    text += ReadCell(px, width, row, c, fg, bg);
  }
  return text;
}

std::string Padded(const std::string& text, size_t n) {
  // The size test comes first because the unsigned subtraction would wrap for longer text.
  return text.size() >= n ? text : text + std::string(n - text.size(), ' ');
}

}  // namespace screentest
