// Helpers for the image tests: pixel access and small filled images.
#pragma once

#include <vector>

#include "common/internal.h"
#include "platform.h"

inline Color PixelAt(ImageHandle h, int x, int y) {
  Image* im = FindImage(h);
  return im->pixels[static_cast<size_t>(y) * im->width + x];
}

inline void SetPixel(ImageHandle h, int x, int y, Color c) {
  Image* im = FindImage(h);
  im->pixels[static_cast<size_t>(y) * im->width + x] = c;
}

inline void FillWith(ImageHandle h, Color c) {
  for (Color& p : FindImage(h)->pixels) p = c;
}

// The pixels of one row, left to right.
inline std::vector<Color> RowOf(ImageHandle h, int y) {
  Image* im = FindImage(h);
  auto* row = &im->pixels[static_cast<size_t>(y) * im->width];
  return {row, row + im->width};
}
