// draw.cpp -- drawing on the destination image: clears, the transparent
// colour, lines and boxes, circles, flood fills and reading a pixel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/blend.h"
#include "common/image_store.h"
#include "platform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void Plot(Image& im, int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= im.width || y >= im.height) return;
  Color& p = RowToWrite(im, y)[x];
  p = BlendPixel(p, c);
}

// Blends c over the pixels x1..x2 of row y (x1 <= x2), clipped.
void RowSpan(Image& im, int x1, int x2, int y, Color c) {
  if (y < 0 || y >= im.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, im.width - 1);
  if (x1 > x2 || (c >> 24) == 0) return;
  BlendFill(RowToWrite(im, y) + x1, c, static_cast<size_t>(x2 - x1 + 1));
}

// Pulls the ends of a segment that reach far outside the image in to a box a
// margin around it (along the segment), so that no walk is longer than the
// box; lines within the box are walked exactly as given.
bool ClipFar(const Image& im, double& x1, double& y1, double& x2, double& y2) {
  constexpr double kMargin = 1024;
  const double lo[2] = {-kMargin, -kMargin}, hi[2] = {im.width + kMargin, im.height + kMargin};
  double p0[2] = {x1, y1}, d[2] = {x2 - x1, y2 - y1};
  double t0 = 0, t1 = 1;
  for (int a = 0; a < 2; ++a) {
    if (d[a] == 0) {
      if (p0[a] < lo[a] || p0[a] > hi[a]) return false;
      continue;
    }
    double ta = (lo[a] - p0[a]) / d[a], tb = (hi[a] - p0[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return false;
  if (t1 < 1) x2 = std::nearbyint(p0[0] + t1 * d[0]), y2 = std::nearbyint(p0[1] + t1 * d[1]);
  if (t0 > 0) x1 = std::nearbyint(p0[0] + t0 * d[0]), y1 = std::nearbyint(p0[1] + t0 * d[1]);
  return true;
}

// The integer line walk from end to end, corners included; each pixel once.
void Line(Image& im, int ax, int ay, int bx, int by, Color c) {
  double x1 = ax, y1 = ay, x2 = bx, y2 = by;
  if (!ClipFar(im, x1, y1, x2, y2)) return;
  int x = static_cast<int>(x1), y = static_cast<int>(y1), ex = static_cast<int>(x2), ey = static_cast<int>(y2);
  int dx = std::abs(ex - x), dy = -std::abs(ey - y);
  int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(im, x, y, c);
    if (x == ex && y == ey) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

void ClearImage(SourcePos pos) {
  // Without arguments a pending error is an earlier step's: dispatched first.
  if (ErrorPending()) EventCheck();
  if (Image* im = DestOrErrorAsStored(pos)) {
    // Nothing is written yet: each row is filled in when first used, and a
    // row that is only read, or blended with nothing, never is. Boxes still
    // pending never will be.
    im->pendingBoxes.clear();
    BlankAllRows(*im, im->background);
    im->row = 1;
    im->column = 1;
    im->wrapPending = false;
  }
  EventCheck();
}

namespace {

// The pass over n stored pixels.
void ClearColorSpan(Color* p, size_t n, uint32_t rgb) {
  size_t i = 0;
#if defined(__SSE2__)
  __m128i key = _mm_set1_epi32(static_cast<int>(rgb));
  __m128i rgbMask = _mm_set1_epi32(0xFFFFFF);
  // Hits lose their alpha byte; the others stay as they are.
  auto pass = [&](__m128i v) {
    __m128i hit = _mm_cmpeq_epi32(_mm_and_si128(v, rgbMask), key);
    return _mm_andnot_si128(_mm_andnot_si128(rgbMask, hit), v);
  };
  for (; i + 16 <= n; i += 16) {
    __m128i* q = reinterpret_cast<__m128i*>(p + i);
    __m128i v0 = _mm_loadu_si128(q), v1 = _mm_loadu_si128(q + 1);
    __m128i v2 = _mm_loadu_si128(q + 2), v3 = _mm_loadu_si128(q + 3);
    _mm_storeu_si128(q, pass(v0));
    _mm_storeu_si128(q + 1, pass(v1));
    _mm_storeu_si128(q + 2, pass(v2));
    _mm_storeu_si128(q + 3, pass(v3));
  }
  for (; i + 4 <= n; i += 4) {
    __m128i* q = reinterpret_cast<__m128i*>(p + i);
    _mm_storeu_si128(q, pass(_mm_loadu_si128(q)));
  }
#endif
  for (; i < n; ++i)
    if ((p[i] & 0xFFFFFF) == rgb) p[i] &= 0xFFFFFF;
}

void ClearColorPass(Image& im, Color c) {
  uint32_t rgb = DrawColor(im, c) & 0xFFFFFF;
  if (im.blankCount == 0) return ClearColorSpan(im.pixels.data(), im.pixels.size(), rgb);
  // Blank rows stay blank: only their colour takes the pass.
  if ((im.blank & 0xFFFFFF) == rgb) im.blank &= 0xFFFFFF;
  for (int y = 0; y < im.height; ++y)
    if (!im.blankRows[y]) ClearColorSpan(&im.pixels[static_cast<size_t>(y) * im.width], static_cast<size_t>(im.width), rgb);
}

}  // namespace

void SetClearColor(Color c, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) ClearColorPass(*im, c);
  EventCheck();
}

void SetClearColor(Color c, ImageHandle image, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = ImageOrError(image, pos)) ClearColorPass(*im, c);
  EventCheck();
}

void DrawLine(double x1, double y1, double x2, double y2, Color c, LineKind kind, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrErrorAsStored(pos)) {
    c = DrawColor(*im, c);
    int ax = PixelCoord(x1), ay = PixelCoord(y1), bx = PixelCoord(x2), by = PixelCoord(y2);
    int left = std::min(ax, bx), right = std::max(ax, bx), top = std::min(ay, by), bottom = std::max(ay, by);
    // An opaque filled box, or a line along a row or a column, covers its
    // pixels whatever lies below: it waits, so that a layer only read at
    // points (the collision layer) never writes its boxes.
    bool boxLike = kind == LineKind::FilledBox || (kind == LineKind::Line && (ax == bx || ay == by));
    if (boxLike && (c >> 24) == 255) {
      Image::Box box{std::max(left, 0), std::max(top, 0), std::min(right, im->width - 1), std::min(bottom, im->height - 1), c};
      if (box.x1 <= box.x2 && box.y1 <= box.y2) {
        if (im->pendingBoxes.size() >= kMaxPendingBoxes) WritePendingBoxes(*im);
        im->pendingBoxes.push_back(box);
      }
      return EventCheck();
    }
    if (!im->pendingBoxes.empty()) WritePendingBoxes(*im);
    switch (kind) {
      case LineKind::Line:
        Line(*im, ax, ay, bx, by, c);
        break;
      case LineKind::Box:
        // Each pixel of the outline once, so that a translucent colour blends evenly.
        RowSpan(*im, left, right, top, c);
        if (bottom != top) RowSpan(*im, left, right, bottom, c);
        for (int y = std::max(top + 1, 0); y < bottom && y < im->height; ++y) {
          Plot(*im, left, y, c);
          if (right != left) Plot(*im, right, y, c);
        }
        break;
      case LineKind::FilledBox:
        for (int y = std::max(top, 0); y <= bottom && y < im->height; ++y) RowSpan(*im, left, right, y, c);
        break;
    }
  }
  EventCheck();
}

void DrawCircle(double x, double y, double r, Color c, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  Image* im = DestOrError(pos);
  int cx = PixelCoord(x), cy = PixelCoord(y), radius = PixelCoord(r);
  int64_t far = int64_t{radius} + 1;
  if (im && radius >= 0 && cx + far >= 0 && cy + far >= 0 && cx - far < im->width && cy - far < im->height) {
    c = DrawColor(*im, c);
    // Midpoint circle: one octant walked, mirrored eight ways; points that
    // coincide on the octant borders are plotted once.
    int64_t px = 0, py = radius, d = 1 - int64_t{radius};
    while (px <= py) {
      int64_t pts[8][2] = {{px, py}, {-px, py}, {px, -py}, {-px, -py}, {py, px}, {-py, px}, {py, -px}, {-py, -px}};
      for (int i = 0; i < 8; ++i) {
        bool seen = false;
        for (int k = 0; k < i && !seen; ++k) seen = pts[k][0] == pts[i][0] && pts[k][1] == pts[i][1];
        int64_t ox = cx + pts[i][0], oy = cy + pts[i][1];
        if (!seen && ox >= 0 && oy >= 0 && ox < im->width && oy < im->height)
          Plot(*im, static_cast<int>(ox), static_cast<int>(oy), c);
      }
      ++px;
      if (d < 0) {
        d += 2 * px + 1;
      } else {
        --py;
        d += 2 * (px - py) + 1;
      }
    }
  }
  EventCheck();
}

namespace {

// Pixels already filled by the running flood fill, one bit each; kept between
// calls and cleared over the rows a fill touched, so small fills stay cheap.
std::vector<uint64_t> FillMarks;

void Fill(Image& im, int x0, int y0, Color fill, Color border) {
  const int w = im.width, h = im.height;
  const size_t wordsPerRow = (static_cast<size_t>(w) + 63) / 64;
  if (FillMarks.size() < wordsPerRow * h) FillMarks.assign(wordsPerRow * h, 0);
  auto marked = [&](int x, int y) { return FillMarks[y * wordsPerRow + x / 64] >> (x % 64) & 1; };
  auto mark = [&](int x, int y) { FillMarks[y * wordsPerRow + x / 64] |= uint64_t{1} << (x % 64); };
  auto open = [&](int x, int y) { return !marked(x, y) && PixelOf(im, x, y) != border; };

  int minY = y0, maxY = y0;
  std::vector<std::pair<int, int>> seeds{{x0, y0}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < w - 1 && open(r + 1, sy)) ++r;
    for (int x = l; x <= r; ++x) mark(x, sy);
    if ((fill >> 24) != 0) BlendFill(RowToWrite(im, sy) + l, fill, static_cast<size_t>(r - l + 1));
    minY = std::min(minY, sy);
    maxY = std::max(maxY, sy);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int x = l; x <= r; ++x) {
        bool o = open(x, ny);
        if (o && !inRun) seeds.emplace_back(x, ny);
        inRun = o;
      }
    }
  }
  std::fill(FillMarks.begin() + minY * wordsPerRow, FillMarks.begin() + (maxY + 1) * wordsPerRow, 0);
}

}  // namespace

void FloodFill(double x, double y, Color fill, Color border, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) {
    int px = PixelCoord(x), py = PixelCoord(y);
    if (px >= 0 && py >= 0 && px < im->width && py < im->height)
      Fill(*im, px, py, DrawColor(*im, fill), DrawColor(*im, border));
  }
  EventCheck();
}

Color ReadPixel(double x, double y, SourcePos pos) {
  if (ErrorPending()) {
    EventCheck();
    return 0xFFFFFFFF;
  }
  Color c = 0xFFFFFFFF;
  if (Image* im = SourceOrErrorAsStored(pos)) {
    int px = PixelCoord(x), py = PixelCoord(y);
    if (px >= 0 && py >= 0 && px < im->width && py < im->height) {
      c = PixelAsRead(*im, px, py);
      // The legacy screen answers in palette indexes.
      if (im->legacy) c = static_cast<Color>(std::find(kVgaPalette, kVgaPalette + 16, c) - kVgaPalette) & 15;
    }
  }
  EventCheck();
  return c;
}
