// images.cpp -- the image store: handles -2, -3, ... for made and loaded
// images, the legacy 640 x 480 screen behind handle 12, the blank rows that
// clears leave and the boxes left pending, the current destination and
// source, and the colour helpers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "common/blend.h"
#include "common/image_store.h"
#include "platform.h"

namespace {

// Images by handle: Images[i] is handle -2 - i. Never freed while the program
// runs; unique_ptr keeps each Image at one address for the presenting thread.
std::vector<std::unique_ptr<Image>> Images;
// The legacy screen, made on first use.
std::unique_ptr<Image> LegacyScreen;
// Targets of drawing and text, and of ReadPixel; 0 (no image) until set.
ImageHandle CurrentDest = 0;
ImageHandle CurrentSource = 0;

}  // namespace

// Indexes follow the bits: 1 adds blue, 2 green, 4 red and 8 brightness, except that 6 is brown
// (AA5500) instead of dark yellow.
const Color kVgaPalette[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

Image* StoredImage(ImageHandle handle) {
  if (handle <= -2) {
    // Handle -2 gives index 0 and -5 gives index 3; an index past the end yields nullptr. Handle
    // -1, which NewImage returns on failure, matches neither branch and so names no image.
    size_t index = static_cast<size_t>(-2 - static_cast<int64_t>(handle));
    return index < Images.size() ? Images[index].get() : nullptr;
  }
  if (handle == kLegacyScreen) {
    if (!LegacyScreen) {
      auto im = std::make_unique<Image>();
      im->width = 640;
      im->height = 480;
      // The stored pixels are full colours even here; only the colours passed to drawing are
      // palette indexes, which DrawColor translates.
      im->pixels.assign(640 * 480, kVgaPalette[0]);
      im->legacy = true;
      im->foreground = kVgaPalette[15];
      im->background = kVgaPalette[0];
      LegacyScreen = std::move(im);
    }
    return LegacyScreen.get();
  }
  return nullptr;
}

Image* FindImage(ImageHandle handle) {
  Image* im = StoredImage(handle);
  if (im) StoreAllPixels(*im);
  return im;
}

// A row that a box touches is filled in before the box is written and is then no longer blank, so
// the second step cannot paint over the box.
void StoreAllPixels(Image& im) {
  WritePendingBoxes(im);
  FillBlankRows(im, 0, im.height);
}

// Where boxes overlap the newest must end on top, which matches PixelAsRead searching from the
// newest back. RowToWrite gives the pixels beside a box their blank colour first.
void WritePendingBoxes(Image& im) {
  for (const Image::Box& box : im.pendingBoxes)
    for (int y = box.y1; y <= box.y2; ++y)
      StoreFill(RowToWrite(im, y) + box.x1, box.c, static_cast<size_t>(box.x2 - box.x1 + 1));
  im.pendingBoxes.clear();
}

// Calling this for a row that is not blank would lower blankCount once too often; at 0 the rows
// still marked would read their stale pixels.
void FillBlankRow(Image& im, int y) {
  StoreFill(&im.pixels[static_cast<size_t>(y) * im.width], im.blank, static_cast<size_t>(im.width));
  im.blankRows[y] = 0;
  --im.blankCount;
}

void FillBlankRows(Image& im, int y0, int y1) {
  // Also covers an image that was never cleared, whose blankRows is still empty and must not be
  // indexed.
  if (im.blankCount == 0) return;
  y0 = std::max(y0, 0);
  y1 = std::min(y1, im.height);
  for (int y = y0; y < y1 && im.blankCount != 0; ++y)
    if (im.blankRows[y]) FillBlankRow(im, y);
}

// Touches no pixels and leaves pendingBoxes as it is, so boxes still listed read on top of the new
// colour. All blank rows share the one colour in im.blank.
void BlankAllRows(Image& im, Color c) {
  im.blankRows.assign(static_cast<size_t>(im.height), 1);
  im.blankCount = im.height;
  im.blank = c;
}

Image* ImageOrErrorAsStored(ImageHandle handle, SourcePos pos) {
  Image* im = StoredImage(handle);
  // Handle 0, the destination and source before any is set, gives error 5; -1 gives 258.
  if (!im) RaiseOperationError(handle < 0 ? 258 : 5, pos);
  return im;
}

Image* ImageOrError(ImageHandle handle, SourcePos pos) {
  Image* im = ImageOrErrorAsStored(handle, pos);
  if (im && !im->pendingBoxes.empty()) WritePendingBoxes(*im);
  return im;
}

Image* DestOrError(SourcePos pos) { return ImageOrError(CurrentDest, pos); }
Image* SourceOrError(SourcePos pos) { return ImageOrError(CurrentSource, pos); }
Image* DestOrErrorAsStored(SourcePos pos) { return ImageOrErrorAsStored(CurrentDest, pos); }
Image* SourceOrErrorAsStored(SourcePos pos) { return ImageOrErrorAsStored(CurrentSource, pos); }

int PixelCoord(double v) {
  constexpr double kFar = 1 << 30;
  if (!(v > -kFar)) return -(1 << 30);  // also NaN
  if (v > kFar) return 1 << 30;
  // Ties go to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

ImageHandle AddImage(Image&& image) {
  Images.push_back(std::make_unique<Image>(std::move(image)));
  // Taken after the push: the first image makes the size 1 and gets handle -2.
  return static_cast<ImageHandle>(-1 - static_cast<int64_t>(Images.size()));
}

ImageHandle AddImage(int width, int height) {
  Image im;
  im.width = width;
  im.height = height;
  im.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return AddImage(std::move(im));
}

ImageHandle NewImage(int width, int height, int mode, SourcePos pos) {
  if (ErrorPending()) {
    EventCheck();
    return -1;
  }
  ImageHandle handle = -1;
  // The product is formed in 64 bits. 16384 x 2048 is exactly the cap of 2^25 pixels and passes;
  // 16384 x 2049 is refused.
  if (width < 1 || height < 1 || mode != 32 || width > kMaxImageSide || height > kMaxImageSide ||
      int64_t{width} * height > kMaxImagePixels) {
    RaiseOperationError(5, pos);
  } else {
    try {
      handle = AddImage(width, height);
    } catch (const std::bad_alloc&) {
      CriticalError(257, pos);
    }
  }
  EventCheck();
  return handle;
}

void SetDestImage(ImageHandle image, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  // On a bad handle the previous destination stays. Merely selecting an image leaves its pending
  // boxes unwritten.
  if (ImageOrErrorAsStored(image, pos)) CurrentDest = image;
  EventCheck();
}

void SetSourceImage(ImageHandle image, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (ImageOrErrorAsStored(image, pos)) CurrentSource = image;
  EventCheck();
}

ImageHandle DestImage() { return CurrentDest; }
ImageHandle SourceImage() { return CurrentSource; }

int ImageWidth(ImageHandle image, SourcePos pos) {
  Image* im = ErrorPending() ? nullptr : ImageOrErrorAsStored(image, pos);
  EventCheck();
  // The pointer outlives handlers that add images during the event check: growing the store moves
  // the unique_ptrs, not the Image objects.
  return im ? im->width : 0;
}

int ImageHeight(ImageHandle image, SourcePos pos) {
  Image* im = ErrorPending() ? nullptr : ImageOrErrorAsStored(image, pos);
  EventCheck();
  return im ? im->height : 0;
}

Color RgbaColor(int r, int g, int b, int a) {
  // Clamps each channel to 0..255 and widens it before the shifts: (300, -5, 16, 255) gives
  // 0xFFFF0010.
  auto c = [](int v) { return static_cast<Color>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

Color RgbColor(int r, int g, int b) { return RgbaColor(r, g, b, 255); }

// Frees every image, so Image pointers held elsewhere dangle, and new handles start at -2 again.
void ResetImages() {
  Images.clear();
  LegacyScreen.reset();
  CurrentDest = 0;
  CurrentSource = 0;
}
