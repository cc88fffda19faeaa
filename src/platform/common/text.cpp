// text.cpp -- text in 8 x 16 cells on the destination image: the cursor, the
// colours, printing with wrap, the pending wrap, scrolling and print zones.
#include <cstring>
#include <string>

#include "common/blend.h"
#include "common/font.h"
#include "common/image_store.h"
#include "platform.h"

namespace {

// Print zones start at columns 1, 15, 29, ...
constexpr int kZoneWidth = 14;
// A zone move that would leave fewer columns than this starts a new line.
constexpr int kZoneMinRoom = 13;

int Rows(const Image& im) { return im.height / 16; }
int Columns(const Image& im) { return im.width / 8; }
// The cursor's column, one past the last while a wrap is pending.
int CursorColumn(const Image& im) { return im.wrapPending ? Columns(im) + 1 : im.column; }

// Everything moves up one text row; the freed bottom is the background colour.
// Blank rows move as blank rows, so that a line printed on a cleared image
// moves a line of pixels, not the image.
void ScrollUp(Image& im) {
  size_t w = static_cast<size_t>(im.width);
  int from = (Rows(im) - 1) * 16;
  if (im.blankCount == 0) {
    std::memmove(im.pixels.data(), im.pixels.data() + 16 * w, static_cast<size_t>(im.height - 16) * w * sizeof(Color));
  } else {
    for (int y = 0; y + 16 < im.height; ++y) {
      bool blank = im.blankRows[y + 16] != 0;
      if (!blank) std::memcpy(&im.pixels[y * w], &im.pixels[(y + 16) * w], w * sizeof(Color));
      im.blankCount += static_cast<int>(blank) - static_cast<int>(im.blankRows[y] != 0);
      im.blankRows[y] = blank;
    }
  }
  if (im.blankCount == 0 || im.blank == im.background) {
    // The bottom becomes blank rows of the background colour.
    if (im.blankCount == 0) im.blankRows.assign(static_cast<size_t>(im.height), 0);
    im.blank = im.background;
    for (int y = from; y < im.height; ++y) {
      im.blankCount += !im.blankRows[y];
      im.blankRows[y] = 1;
    }
  } else {
    for (int y = from; y < im.height; ++y) {
      im.blankCount -= im.blankRows[y] != 0;
      im.blankRows[y] = 0;
    }
    StoreFill(&im.pixels[from * w], im.background, (im.height - from) * w);
  }
}

void NewLine(Image& im) {
  im.column = 1;
  im.wrapPending = false;
  if (im.row < Rows(im))
    ++im.row;
  else
    ScrollUp(im);
}

void DrawGlyph(Image& im, unsigned char ch) {
  const uint8_t* glyph = Glyph(ch);
  Color fg = im.foreground, bg = im.background;
  bool opaque = (fg >> 24) == 255 && (bg >> 24) == 255;
  FillBlankRows(im, (im.row - 1) * 16, im.row * 16);
  Color* cell = &im.pixels[static_cast<size_t>(im.row - 1) * 16 * im.width + (im.column - 1) * 8];
  for (int y = 0; y < 16; ++y, cell += im.width) {
    for (int x = 0; x < 8; ++x) {
      Color c = (glyph[y] << x & 0x80) ? fg : bg;
      cell[x] = opaque ? c : BlendPixel(cell[x], c);
    }
  }
}

void PutChars(Image& im, std::string_view t) {
  if (Rows(im) == 0 || Columns(im) == 0) return;
  for (char ch : t) {
    if (im.wrapPending) NewLine(im);
    DrawGlyph(im, static_cast<unsigned char>(ch));
    if (im.column == Columns(im))
      im.wrapPending = true;
    else
      ++im.column;
  }
}

// A text colour as stored: on the legacy screen only palette indexes 0..15.
bool TextColor(const Image& im, Color c, Color& out) {
  if (im.legacy && c > 15) return false;
  out = DrawColor(im, c);
  return true;
}

}  // namespace

void SetTextCursor(int row, int column, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) {
    if (row < 1 || column < 1 || row > Rows(*im) || column > Columns(*im)) {
      RaiseOperationError(5, pos);
    } else {
      im->row = row;
      im->column = column;
      im->wrapPending = false;
    }
  }
  EventCheck();
}

void SetColor(Color foreground, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) {
    if (!TextColor(*im, foreground, im->foreground)) RaiseOperationError(5, pos);
  }
  EventCheck();
}

void SetColor(Color foreground, Color background, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) {
    Color fg, bg;
    if (TextColor(*im, foreground, fg) && TextColor(*im, background, bg)) {
      im->foreground = fg;
      im->background = bg;
    } else {
      RaiseOperationError(5, pos);
    }
  }
  EventCheck();
}

void FitTextOnLine(std::string_view t, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) {
    int column = CursorColumn(*im);
    if (Rows(*im) > 0 && column > 1 && column + static_cast<int64_t>(t.size()) - 1 > Columns(*im)) NewLine(*im);
  }
  EventCheck();
}

void PrintText(std::string_view t, bool lineEnd, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  if (Image* im = DestOrError(pos)) {
    PutChars(*im, t);
    if (lineEnd && Rows(*im) > 0) NewLine(*im);
  }
  EventCheck();
}

void PrintNextZone(SourcePos pos) {
  // Without arguments a pending error is an earlier step's: dispatched first.
  if (ErrorPending()) EventCheck();
  if (Image* im = DestOrError(pos)) {
    int column = CursorColumn(*im);
    int zone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (Rows(*im) > 0) {
      if (Columns(*im) - zone + 1 < kZoneMinRoom)
        NewLine(*im);
      else
        PutChars(*im, std::string(static_cast<size_t>(zone - column), ' '));
    }
  }
  EventCheck();
}

int TextRows() {
  Image* im = StoredImage(DestImage());
  return im ? Rows(*im) : 0;
}

int TextColumns() {
  Image* im = StoredImage(DestImage());
  return im ? Columns(*im) : 0;
}
