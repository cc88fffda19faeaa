// Text in 8 x 16 cells: glyphs on background cells, wrapping, the pending
// wrap, scrolling on the last row, print zones and FitTextOnLine.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/font.h"
#include "image_test_util.h"

namespace {

constexpr Color K = 0xFF000000, W = 0xFFFFFFFF;

// A cols x rows text image, cleared, as the destination.
ImageHandle TextImage(int cols, int rows) {
  ImageHandle im = NewImage(cols * 8, rows * 16, 32);
  SetDestImage(im);
  ClearImage();
  return im;
}

struct Cursor {
  int row, column;
  bool pending;
  bool operator==(const Cursor&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Cursor& c) {
  return o << "(" << c.row << "," << c.column << (c.pending ? ",pending)" : ")");
}
Cursor CursorOf(ImageHandle h) {
  Image* im = FindImage(h);
  return {im->row, im->column, im->wrapPending};
}

// The glyph code whose pixels stand in a cell, or -1 when none matches.
int CellGlyph(ImageHandle h, int row, int col, Color fg = W, Color bg = K) {
  // From the blank up, so that an empty cell reads as a blank, not as byte 0.
  for (int i = 32; i < 32 + 256; ++i) {
    int code = i % 256;
    const uint8_t* g = Glyph(static_cast<unsigned char>(code));
    bool same = true;
    for (int y = 0; y < 16 && same; ++y)
      for (int x = 0; x < 8 && same; ++x)
        same = PixelAt(h, (col - 1) * 8 + x, (row - 1) * 16 + y) == ((g[y] << x & 0x80) ? fg : bg);
    if (same) return code;
  }
  return -1;
}

// The text of a row of cells (unknown cells as '?').
std::string RowText(ImageHandle h, int row) {
  std::string s;
  for (int c = 1; c <= FindImage(h)->width / 8; ++c) {
    int g = CellGlyph(h, row, c);
    s += g < 0 ? '?' : static_cast<char>(g);
  }
  return s;
}

}  // namespace

TEST(Text, PrintDrawsGlyphsOnBackgroundCellsInTheCurrentColours) {
  ImageHandle im = TextImage(4, 2);
  SetColor(0xFFFF0000, 0xFF0000FF);
  PrintText("Ab", false);
  EXPECT_EQ(CellGlyph(im, 1, 1, 0xFFFF0000, 0xFF0000FF), 'A');
  EXPECT_EQ(CellGlyph(im, 1, 2, 0xFFFF0000, 0xFF0000FF), 'b');
  EXPECT_EQ(CellGlyph(im, 1, 3), ' ');  // untouched cleared cell
  EXPECT_EQ(CursorOf(im), (Cursor{1, 3, false}));
}

TEST(Text, TranslucentTextColoursBlend) {
  ImageHandle im = TextImage(1, 1);
  SetColor(0x80FFFFFF, 0x00000000);
  PrintText("\xDB", false);  // the full block: every pixel foreground
  EXPECT_EQ(PixelAt(im, 0, 0), 0xFF808080u);
}

TEST(Text, WrapsAtTheRightEdge) {
  // The "Get Ready!" line on 80 columns: 74 blanks and 10 letters.
  ImageHandle im = TextImage(80, 30);
  SetTextCursor(12, 1);
  PrintText(std::string(74, ' ') + "Get Ready!", true);
  EXPECT_EQ(RowText(im, 12).substr(74), "Get Re");
  EXPECT_EQ(RowText(im, 13).substr(0, 5), "ady! ");
  EXPECT_EQ(CursorOf(im), (Cursor{14, 1, false}));
}

TEST(Text, TextEndingInTheLastColumnLeavesTheWrapPending) {
  struct Case {
    int length;
    bool lineEnd;
    Cursor after;
  } cases[] = {
      {80, true, {2, 1, false}},   // the line end makes just one new line
      {80, false, {1, 80, true}},  // pending until the next character
      {79, true, {2, 1, false}},
      {160, true, {3, 1, false}},
      {81, false, {2, 2, false}},
  };
  for (const Case& c : cases) {
    ImageHandle im = TextImage(80, 30);
    PrintText(std::string(static_cast<size_t>(c.length), 'x'), c.lineEnd);
    EXPECT_EQ(CursorOf(im), c.after) << c.length;
  }
  ImageHandle im = TextImage(80, 30);
  PrintText(std::string(80, 'x'), false);
  PrintText("y", false);
  EXPECT_EQ(CellGlyph(im, 2, 1), 'y');
  EXPECT_EQ(CursorOf(im), (Cursor{2, 2, false}));
}

TEST(Text, LineEndOnTheLastRowScrollsUpOneRow) {
  ImageHandle im = TextImage(10, 3);
  SetColor(W, K);
  PrintText("one", true);
  PrintText("two", true);
  PrintText("six", true);  // on row 3: scrolls
  EXPECT_EQ(RowText(im, 1), "two       ");
  EXPECT_EQ(RowText(im, 2), "six       ");
  EXPECT_EQ(RowText(im, 3), "          ");
  EXPECT_EQ(CursorOf(im), (Cursor{3, 1, false}));
  // The freed row takes the background colour even when it changed.
  SetColor(W, 0xFF0000FF);
  PrintText("", true);
  EXPECT_EQ(PixelAt(im, 0, 47), 0xFF0000FFu);
  EXPECT_EQ(RowText(im, 1), "six       ");
}

TEST(Text, HudLinesOnAFortyFiveRowScreenScrollUp) {
  ImageHandle im = TextImage(160, 45);
  const char* items[] = {"SHIELD: 5 ", "LIVES: 3 ", "SPECIAL: 2 "};
  const int cols[] = {47, 78, 106};
  for (int i = 0; i < 3; ++i) {
    SetTextCursor(45, cols[i]);
    FitTextOnLine(items[i]);
    PrintText(items[i], true);
  }
  EXPECT_EQ(RowText(im, 42).substr(46, 10), "SHIELD: 5 ");
  EXPECT_EQ(RowText(im, 43).substr(77, 9), "LIVES: 3 ");
  EXPECT_EQ(RowText(im, 44).substr(105, 11), "SPECIAL: 2 ");
  EXPECT_EQ(RowText(im, 45), std::string(160, ' '));
}

TEST(Text, PrintNextZoneMovesToTheNextFourteenColumnZone) {
  struct Case {
    int column;  // 0: a pending wrap after column 80
    Cursor after;
  } cases[] = {
      {1, {1, 15, false}}, {14, {1, 15, false}}, {15, {1, 29, false}}, {56, {1, 57, false}},
      {57, {2, 1, false}},  // zone 71 would leave 10 columns
      {80, {2, 1, false}}, {0, {2, 1, false}},
  };
  for (const Case& c : cases) {
    ImageHandle im = TextImage(80, 30);
    if (c.column == 0) {
      PrintText(std::string(80, 'x'), false);
    } else {
      SetTextCursor(1, c.column);
    }
    PrintNextZone();
    EXPECT_EQ(CursorOf(im), c.after) << c.column;
  }
}

TEST(Text, PrintNextZonePaintsBlanks) {
  ImageHandle im = TextImage(40, 2);
  FillWith(im, 0xFF00FF00);
  PrintNextZone();
  EXPECT_EQ(RowText(im, 1).substr(0, 14), std::string(14, ' '));
  EXPECT_EQ(PixelAt(im, 14 * 8, 0), 0xFF00FF00u);
}

TEST(Text, FitTextOnLineStartsANewLineOnlyWhenNeeded) {
  struct Case {
    int column;  // 0: pending wrap
    int length;
    Cursor after;
  } cases[] = {
      {1, 200, {1, 1, false}},  // at column 1 a long text just wraps
      {70, 11, {1, 70, false}},  // ends in column 80
      {70, 12, {2, 1, false}},
      {2, 80, {2, 1, false}},
      {0, 0, {1, 80, true}},
      {0, 1, {2, 1, false}},
  };
  for (const Case& c : cases) {
    ImageHandle im = TextImage(80, 30);
    if (c.column == 0) {
      PrintText(std::string(80, 'x'), false);
    } else {
      SetTextCursor(1, c.column);
    }
    FitTextOnLine(std::string(static_cast<size_t>(c.length), 'x'));
    EXPECT_EQ(CursorOf(im), c.after) << c.column << " " << c.length;
  }
}

TEST(Text, SetTextCursorPlacesTheNextGlyph) {
  ImageHandle im = TextImage(10, 5);
  SetTextCursor(5, 10);
  PrintText("Z", false);
  EXPECT_EQ(CellGlyph(im, 5, 10), 'Z');
  EXPECT_EQ(CursorOf(im), (Cursor{5, 10, true}));
}

TEST(Text, LegacyScreenTakesPaletteColours) {
  SetDestImage(kLegacyScreen);
  SetColor(14, 4);
  PrintText("A", false);
  EXPECT_EQ(CellGlyph(kLegacyScreen, 1, 1, 0xFFFFFF55, 0xFFAA0000), 'A');
}

TEST(Text, ImagesSmallerThanACellTakeNoText) {
  ImageHandle im = NewImage(7, 15, 32);
  SetDestImage(im);
  EXPECT_EQ(TextRows(), 0);
  PrintText("abc", true);
  PrintNextZone();
  for (Color p : FindImage(im)->pixels) EXPECT_EQ(p, 0u);
}

TEST(Font, PrintableGlyphsAreDistinctAndInked) {
  std::set<std::vector<uint8_t>> seen;
  for (int c = 0x21; c < 0x7F; ++c) {
    const uint8_t* g = Glyph(static_cast<unsigned char>(c));
    std::vector<uint8_t> rows(g, g + 16);
    int ink = 0;
    for (uint8_t r : rows) ink += __builtin_popcount(r);
    EXPECT_GT(ink, 3) << static_cast<char>(c);
    EXPECT_TRUE(seen.insert(rows).second) << "duplicate glyph " << static_cast<char>(c);
    // Letters keep the rightmost column free so that neighbours stay apart.
    if (isalnum(c)) {
      for (uint8_t r : rows) EXPECT_EQ(r & 1, 0) << static_cast<char>(c);
    }
  }
  for (int r = 0; r < 16; ++r) EXPECT_EQ(Glyph(' ')[r], 0);
}

// Letters and digits stand on row 11; only g, j, p, q and y reach below it,
// so that none of them reads as a digit or a capital (g as 9, p as P).
TEST(Font, OnlyDescendersReachBelowTheBaseline) {
  for (int c = 0x21; c < 0x7F; ++c) {
    if (!isalnum(c)) continue;
    const uint8_t* g = Glyph(static_cast<unsigned char>(c));
    bool below = (g[12] | g[13] | g[14] | g[15]) != 0;
    EXPECT_EQ(below, std::string_view("gjpqy").find(static_cast<char>(c)) != std::string_view::npos)
        << static_cast<char>(c);
  }
}

TEST(Font, LineCharactersReachTheCellEdgesOfTheirArms) {
  // Code, then whether it reaches the top, bottom, left and right edge.
  struct Case {
    int code;
    bool up, down, left, right;
  } cases[] = {
      {0xB3, 1, 1, 0, 0}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xDA, 0, 1, 0, 1}, {0xD9, 1, 0, 1, 0},
      {0xBA, 1, 1, 0, 0}, {0xCD, 0, 0, 1, 1}, {0xC9, 0, 1, 0, 1}, {0xBC, 1, 0, 1, 0}, {0xCE, 1, 1, 1, 1},
      {0xD1, 0, 1, 1, 1}, {0xB6, 1, 1, 1, 0}, {0xC7, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    const uint8_t* g = Glyph(static_cast<unsigned char>(c.code));
    bool left = false, right = false;
    for (int y = 0; y < 16; ++y) {
      left |= (g[y] & 0x80) != 0;
      right |= (g[y] & 1) != 0;
    }
    EXPECT_EQ(g[0] != 0, c.up) << std::hex << c.code;
    EXPECT_EQ(g[15] != 0, c.down) << std::hex << c.code;
    EXPECT_EQ(left, c.left) << std::hex << c.code;
    EXPECT_EQ(right, c.right) << std::hex << c.code;
  }
  // Neighbouring lines join: the single horizontal sits on the same row in
  // every character that has one, the vertical in the same column.
  EXPECT_EQ(Glyph(0xC4)[7], 0xFF);
  EXPECT_EQ(Glyph(0xC5)[7], 0xFF);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(Glyph(0xB3)[y] & 0x10, 0x10);
}

TEST(Font, BlocksFillTheirPartOfTheCell) {
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(Glyph(0xDB)[y], 0xFF);
    EXPECT_EQ(Glyph(0xDC)[y], y >= 8 ? 0xFF : 0);
    EXPECT_EQ(Glyph(0xDF)[y], y < 8 ? 0xFF : 0);
    EXPECT_EQ(Glyph(0xDD)[y], 0xF0);
    EXPECT_EQ(Glyph(0xDE)[y], 0x0F);
  }
}
