// put_image.cpp -- the three PutImage forms: whole over whole, at a point, and
// scaled into a rectangle (nearest pixel, mirrored when corners run backwards).
#include <algorithm>
#include <vector>

#include "common/blend.h"
#include "common/image_store.h"
#include "platform.h"

namespace {

// The source column of each visible destination column; kept between calls.
std::vector<int> ColumnMap;

// Source at natural size with its top-left corner at (x, y), clipped.
void AtPoint(Image& dst, const Image& src, int64_t x, int64_t y) {
  int64_t fromX = std::max<int64_t>(x, 0), toX = std::min<int64_t>(x + src.width, dst.width);
  int64_t fromY = std::max<int64_t>(y, 0), toY = std::min<int64_t>(y + src.height, dst.height);
  if (fromX >= toX) return;
  for (int64_t row = fromY; row < toY; ++row)
    BlendSpan(&dst.pixels[static_cast<size_t>(row) * dst.width + fromX],
              &src.pixels[static_cast<size_t>(row - y) * src.width + (fromX - x)], static_cast<size_t>(toX - fromX));
}

// Source image into the destination rectangle (x1, y1)-(x2, y2), both corners
// included. Destination pixel i of a span of n maps to source pixel
// floor((i + 1/2) * size / n), counted from the far side when mirrored.
void Scaled(Image& dst, const Image& src, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  bool mirrorX = x2 < x1, mirrorY = y2 < y1;
  int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  int64_t spanX = std::max(x1, x2) - left + 1, spanY = std::max(y1, y2) - top + 1;
  int64_t fromX = std::max<int64_t>(left, 0), toX = std::min<int64_t>(left + spanX, dst.width);
  int64_t fromY = std::max<int64_t>(top, 0), toY = std::min<int64_t>(top + spanY, dst.height);
  if (fromX >= toX || fromY >= toY) return;
  // Natural size (the common sprite case): straight rows, no column map.
  if (&src != &dst && !mirrorX && !mirrorY && spanX == src.width && spanY == src.height)
    return AtPoint(dst, src, left, top);

  auto sourceIndex = [](int64_t i, int64_t span, int size, bool mirror) {
    int64_t j = (2 * i + 1) * size / (2 * span);
    return static_cast<int>(mirror ? size - 1 - j : j);
  };
  size_t n = static_cast<size_t>(toX - fromX);
  ColumnMap.resize(n);
  for (size_t k = 0; k < n; ++k) ColumnMap[k] = sourceIndex(fromX + k - left, spanX, src.width, mirrorX);
  // Reading and writing the same image: read from a copy.
  std::vector<Color> copy;
  const Color* sp = src.pixels.data();
  if (&src == &dst) {
    copy = src.pixels;
    sp = copy.data();
  }
  for (int64_t y = fromY; y < toY; ++y) {
    const Color* srow = sp + static_cast<size_t>(sourceIndex(y - top, spanY, src.height, mirrorY)) * src.width;
    BlendSpanMapped(&dst.pixels[static_cast<size_t>(y) * dst.width + fromX], srow, ColumnMap.data(), n);
  }
}

}  // namespace

void PutImage(ImageHandle source, ImageHandle dest, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  Image* src = ImageOrError(source, pos);
  Image* dst = src ? ImageOrError(dest, pos) : nullptr;
  if (dst) {
    // Equal sizes (the layers every frame) go pixel for pixel in one span;
    // other sizes stretch the source over the whole destination.
    if (src->width == dst->width && src->height == dst->height)
      BlendSpan(dst->pixels.data(), src->pixels.data(), dst->pixels.size());
    else
      Scaled(*dst, *src, 0, 0, dst->width - 1, dst->height - 1);
  }
  EventCheck();
}

void PutImage(double x, double y, ImageHandle source, ImageHandle dest, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  Image* src = ImageOrError(source, pos);
  Image* dst = src ? ImageOrError(dest, pos) : nullptr;
  if (dst) {
    int64_t px = PixelCoord(x), py = PixelCoord(y);
    // Onto itself through the scaled path, which reads from a copy.
    if (src == dst)
      Scaled(*dst, *src, px, py, px + src->width - 1, py + src->height - 1);
    else
      AtPoint(*dst, *src, px, py);
  }
  EventCheck();
}

void PutImage(double x1, double y1, double x2, double y2, ImageHandle source, ImageHandle dest, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  Image* src = ImageOrError(source, pos);
  Image* dst = src ? ImageOrError(dest, pos) : nullptr;
  if (dst) Scaled(*dst, *src, PixelCoord(x1), PixelCoord(y1), PixelCoord(x2), PixelCoord(y2));
  EventCheck();
}
