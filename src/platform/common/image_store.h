// image_store.h -- what the image, drawing and text files share: handle
// lookups that raise the documented errors, the current destination and source,
// and coordinate rounding.
#pragma once

#include <cstdint>

#include "common/internal.h"
#include "image.h"

// The image a handle names as stored, blank rows and all (see Image): the
// operations read blank rows as their colour and fill a row in before they
// write it, so that a clear costs nothing until a row is used.
Image* StoredImage(ImageHandle handle);

inline bool RowIsBlank(const Image& im, int y) { return im.blankCount != 0 && im.blankRows[y] != 0; }
// Fills in row y, which is blank.
void FillBlankRow(Image& im, int y);
// Row y's pixels for writing: filled in first when blank.
inline Color* RowToWrite(Image& im, int y) {
  if (RowIsBlank(im, y)) FillBlankRow(im, y);
  return &im.pixels[static_cast<size_t>(y) * im.width];
}
// Fills in the blank rows among y0..y1 - 1 (within the image).
void FillBlankRows(Image& im, int y0, int y1);
// The pixel at (x, y), inside the image, as it reads.
inline Color PixelOf(const Image& im, int x, int y) {
  return RowIsBlank(im, y) ? im.blank : im.pixels[static_cast<size_t>(y) * im.width + x];
}
// Every row blank in colour c: a clear.
void BlankAllRows(Image& im, Color c);

// Writes im's pending boxes, oldest first.
void WritePendingBoxes(Image& im);
// Most boxes an image keeps pending; one more writes them first.
constexpr size_t kMaxPendingBoxes = 512;
// The pixel at (x, y), inside the image, as it reads with its pending boxes.
inline Color PixelAsRead(const Image& im, int x, int y) {
  auto inside = [](int v, int lo, int hi) { return static_cast<unsigned>(v - lo) <= static_cast<unsigned>(hi - lo); };
  for (auto box = im.pendingBoxes.rbegin(); box != im.pendingBoxes.rend(); ++box)
    if (inside(x, box->x1, box->x2) && inside(y, box->y1, box->y2)) return box->c;
  return PixelOf(im, x, y);
}

// The image a handle names, for an operation, its pending boxes written:
// error 258 for a negative handle that names no image, 5 for a screen page
// that does not exist; then nullptr.
Image* ImageOrError(ImageHandle handle, SourcePos pos);
// The current destination or source, with the same errors.
Image* DestOrError(SourcePos pos);
Image* SourceOrError(SourcePos pos);
// The same with the pending boxes left pending: for the operations that only
// name an image, clear it, add a box or read a pixel through PixelAsRead.
Image* ImageOrErrorAsStored(ImageHandle handle, SourcePos pos);
Image* DestOrErrorAsStored(SourcePos pos);
Image* SourceOrErrorAsStored(SourcePos pos);

// The 16-colour palette of the legacy screen (standard VGA text colours).
extern const Color kVgaPalette[16];
// A colour as drawn on im: on the legacy screen colours are palette indexes.
inline Color DrawColor(const Image& im, Color c) { return im.legacy ? kVgaPalette[c & 15] : c; }

// A coordinate rounded to the nearest pixel (ties to even). Far-away values,
// infinities and NaN are pulled in to +-2^30, which lies outside every image
// but keeps all arithmetic on them in range.
int PixelCoord(double v);

// Largest image the store makes: each side and the pixel count are capped so
// that a huge request is refused before anything is allocated.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t{1} << 25;

// A new image in the store (pixels 0, default text colours); its handle.
ImageHandle AddImage(int width, int height);
// Adds an image already decoded; its handle.
ImageHandle AddImage(Image&& image);
