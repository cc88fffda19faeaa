// put_image.cpp -- the three PutImage forms: whole over whole, at a point, and
// scaled into a rectangle (nearest pixel, mirrored when corners run backwards).
#include <algorithm>
#include <vector>

#include "common/blend.h"
#include "common/image_store.h"
#include "platform.h"

namespace {

// How a source row becomes the visible part of a scaled row: eight
// destination pixels at a time from a window of neighbouring source pixels
// where the processor can, else a run of repeats per source pixel. Made once
// per put; kept between calls with the scaled row itself.
struct RowPlan {
  std::vector<int> columns;  // the source column of each destination column
  int window = 0;            // source pixels each block of eight draws from, or 0
  std::vector<int> bases;    // blocks of eight: first source column...
  std::vector<int> lanes;    // ...and each pixel's offset from it
  std::vector<ColumnRun> runs;
};
RowPlan Plan;
std::vector<Color> ScaledRow;

// Source row r from column sx over n pixels of destination row y from column
// x. A blank source row blends as its colour, and leaves a blank destination
// row blank when that changes nothing.
void BlendRow(Image& dst, int64_t y, int64_t x, const Image& src, int64_t r, int64_t sx, size_t n) {
  int dy = static_cast<int>(y), sr = static_cast<int>(r);
  if (RowIsBlank(src, sr)) {
    Color c = src.blank;
    if ((c >> 24) == 0 || (RowIsBlank(dst, dy) && BlendPixel(dst.blank, c) == dst.blank)) return;
    BlendFill(RowToWrite(dst, dy) + x, c, n);
  } else {
    BlendSpan(RowToWrite(dst, dy) + x, &src.pixels[static_cast<size_t>(r) * src.width + sx], n);
  }
}

// Equal sizes: row by row.
void WholeOver(Image& dst, const Image& src) {
  if (src.blankCount == 0 && dst.blankCount == 0)
    return BlendSpan(dst.pixels.data(), src.pixels.data(), dst.pixels.size());
  for (int y = 0; y < dst.height; ++y) BlendRow(dst, y, 0, src, y, 0, static_cast<size_t>(dst.width));
}

// Source at natural size with its top-left corner at (x, y), clipped.
void AtPoint(Image& dst, const Image& src, int64_t x, int64_t y) {
  int64_t fromX = std::max<int64_t>(x, 0), toX = std::min<int64_t>(x + src.width, dst.width);
  int64_t fromY = std::max<int64_t>(y, 0), toY = std::min<int64_t>(y + src.height, dst.height);
  if (fromX >= toX) return;
  for (int64_t row = fromY; row < toY; ++row)
    BlendRow(dst, row, fromX, src, row - y, fromX - x, static_cast<size_t>(toX - fromX));
}

// The source pixel of destination pixel i, i + 1, ... of a span of n pixels:
// floor((i + 1/2) * size / n), counted from the far side when mirrored, kept
// as a quotient and remainder so that a step costs no division.
class SourceSteps {
 public:
  SourceSteps(int64_t i, int64_t span, int size, bool mirror)
      : size_(size), mirror_(mirror), den_(2 * span), q_((2 * i + 1) * size / den_), r_((2 * i + 1) * size % den_),
        stepQ_(2 * int64_t{size} / den_), stepR_(2 * int64_t{size} % den_) {}
  int Index() const { return static_cast<int>(mirror_ ? size_ - 1 - q_ : q_); }
  void Next() {
    q_ += stepQ_;
    r_ += stepR_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
  }

 private:
  int size_;
  bool mirror_;
  int64_t den_, q_, r_, stepQ_, stepR_;
};

// The plan for n destination columns from offset on in a span of span over
// width source columns.
void MakePlan(size_t n, int64_t offset, int64_t span, int width, bool mirror) {
  Plan.columns.resize(n);
  SourceSteps steps(offset, span, width, mirror);
  for (size_t k = 0; k < n; ++k, steps.Next()) Plan.columns[k] = steps.Index();

  // Eight destination pixels from a window of eight or sixteen neighbouring
  // source pixels (enlarging, or shrinking to no less than half).
  const SpanRoutines& spans = ChosenSpans();
  size_t blocks = (n + 7) / 8;
  int spread = 0;
  for (size_t b = 0; b < blocks; ++b) {
    const int* c = &Plan.columns[b * 8];
    size_t count = std::min<size_t>(8, n - b * 8);
    spread = std::max(spread, *std::max_element(c, c + count) - *std::min_element(c, c + count));
  }
  Plan.window = spread < 8 && width >= 8 && spans.expand8 ? 8 : spread < 16 && width >= 16 && spans.expand16 ? 16 : 0;
  if (Plan.window != 0) {
    Plan.bases.resize(blocks);
    Plan.lanes.resize(blocks * 8);
    for (size_t b = 0; b < blocks; ++b) {
      const int* c = &Plan.columns[b * 8];
      size_t count = std::min<size_t>(8, n - b * 8);
      // The window lies inside the row; lanes past the row's end repeat its
      // last pixel.
      int base = std::min(*std::min_element(c, c + count), width - Plan.window);
      Plan.bases[b] = base;
      for (size_t i = 0; i < 8; ++i) Plan.lanes[b * 8 + i] = c[std::min(i, count - 1)] - base;
    }
    return;
  }
  Plan.runs.clear();
  for (int column : Plan.columns) {
    if (!Plan.runs.empty() && Plan.runs.back().column == column)
      ++Plan.runs.back().count;
    else
      Plan.runs.push_back({column, 1});
  }
}

// Source row through the plan into out; the bitwise or of its pixels.
Color ExpandPlanned(Color* out, const Color* row) {
  if (Plan.window != 0) {
    const SpanRoutines& spans = ChosenSpans();
    auto expand = Plan.window == 8 ? spans.expand8 : spans.expand16;
    return expand(out, row, Plan.bases.data(), Plan.lanes.data(), Plan.bases.size());
  }
  return ExpandRow(out, row, Plan.runs.data(), Plan.runs.size());
}

// Source image into the destination rectangle (x1, y1)-(x2, y2), both corners
// included, through SourceSteps on each axis.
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

  size_t n = static_cast<size_t>(toX - fromX);
  MakePlan(n, fromX - left, spanX, src.width, mirrorX);
  ScaledRow.resize(n + 8);
  // Reading and writing the same image: read from a copy.
  std::vector<Color> copy;
  const Color* sp = src.pixels.data();
  if (&src == &dst) {
    FillBlankRows(dst, 0, dst.height);
    copy = src.pixels;
    sp = copy.data();
  }
  // Consecutive destination rows mostly show the same source row: scaled once.
  int lastRow = -1;
  bool visible = false;
  SourceSteps rows(fromY - top, spanY, src.height, mirrorY);
  for (int64_t y = fromY; y < toY; ++y, rows.Next()) {
    int r = rows.Index();
    if (RowIsBlank(src, r)) {
      BlendRow(dst, y, fromX, src, r, 0, n);
      continue;
    }
    if (r != lastRow) {
      lastRow = r;
      visible = ExpandPlanned(ScaledRow.data(), sp + static_cast<size_t>(r) * src.width) >> 24 != 0;
    }
    if (visible) BlendSpan(RowToWrite(dst, static_cast<int>(y)) + fromX, ScaledRow.data(), n);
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
      WholeOver(*dst, *src);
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
