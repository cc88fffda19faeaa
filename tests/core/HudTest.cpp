// The HUD line of play and the "Get Ready!" screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFolder.h"
#include "core/Records.h"
#include "graphics/Graphics.h"

using namespace coretest;

namespace {

// The text cells of an image that hold a glyph, as "row:column".
std::vector<std::string> GlyphCells(ImageHandle image, int rows, int columns) {
  // Cells are gathered row by row, left to right. The tests compare whole vectors, so the expected
  // lists must follow the same order.
  std::vector<std::string> cells;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c)
      if (CellHasGlyph(image, r, c)) cells.push_back(std::to_string(r) + ":" + std::to_string(c));
  return cells;
}

// Cells from..to of one row.
std::vector<std::string> Cells(int row, int from, int to, std::vector<int> blanks = {}) {
  // Both ends count, and columns in blanks are left out: Cells(45, 47, 55, {54}) gives 45:47 to
  // 45:53 and then 45:55.
  std::vector<std::string> cells;
  for (int c = from; c <= to; ++c) {
    bool blank = false;
    for (int b : blanks) blank |= b == c;
    if (!blank) cells.push_back(std::to_string(row) + ":" + std::to_string(c));
  }
  return cells;
}

// Joins the parts in the order given, without sorting, so callers list them from top to bottom and
// left to right to match GlyphCells.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Draws the HUD for one health value and returns a copy of its pixels, so that results of separate
// runs can be compared. The caller must already have made a GameFolder.
std::vector<uint32_t> HudPixels(int16_t health) {
  std::vector<uint32_t> out;
  RunProgramBody([&] {
    PrepareScreen(1280, 736);
    Player1.Health = health;
    DrawHud();
    int w = 0, h = 0;
    const uint32_t* px = headless::Pixels(HudLayer, &w, &h);
    out.assign(px, px + w * h);
  });
  return out;
}

TEST(Hud, OnFortySixRowsTheThreeItemsStandOnRow45) {
  GameFolder folder;
  RunProgramBody([] {
    // 736 / 16 gives 46 text rows and 1280 / 8 gives 160 columns, so row 45 is not the last one.
    PrepareScreen(1280, 736);
    Player1.Health = 5;
    Player1.Lives = 3;
    Player1.Special = 2;
    DrawHud();
    EXPECT_EQ(DestImage(), HudLayer);
  });
  // "SHIELD: 5 ", "LIVES: 3 ", "SPECIAL: 2 ": blanks after the colon and at the end.
  EXPECT_EQ(GlyphCells(HudLayer, 46, 160),
            Join({Cells(45, 47, 55, {54}), Cells(45, 78, 85, {84}), Cells(45, 106, 115, {114})}));
}

TEST(Hud, OnFortyFiveRowsEachLineEndScrollsTheItemsUp) {
  GameFolder folder;
  RunProgramBody([] {
    // 720 / 16 gives exactly 45 rows, so each line end on row 45 scrolls the layer by one. The
    // first item is moved three times and ends on row 42, the second twice, the third once.
    PrepareScreen(1280, 720);
    Player1.Health = 5;
    Player1.Lives = 3;
    Player1.Special = 2;
    DrawHud();
  });
  EXPECT_EQ(GlyphCells(HudLayer, 45, 160),
            Join({Cells(42, 47, 55, {54}), Cells(43, 78, 85, {84}), Cells(44, 106, 115, {114})}));
}

TEST(Hud, BackgroundIsTransparentAndGlyphsOpaque) {
  GameFolder folder;
  RunProgramBody([] {
    PrepareScreen(1280, 736);
    DrawHud();
  });
  int w = 0, h = 0;
  const uint32_t* px = headless::Pixels(HudLayer, &w, &h);
  int opaque = 0;
  for (int i = 0; i < w * h; ++i) {
    const uint32_t p = px[i];
    if ((p >> 24) == 0) continue;
    // Whatever is not transparent must have a colour; the count below keeps an empty layer from
    // passing.
    ASSERT_NE(p & 0xFFFFFF, 0u) << "opaque black left at pixel " << i;
    ++opaque;
  }
  EXPECT_GT(opaque, 0);
}

TEST(Hud, AShieldBelowOneShowsTheFixedTextZero) {
  GameFolder folder;
  // The picture for health 0 is the reference: -3 must match it exactly, while 1 and 2 must differ
  // from it or from each other, which shows that the number follows the value.
  const std::vector<uint32_t> zero = HudPixels(0);
  EXPECT_EQ(HudPixels(-3), zero);
  EXPECT_NE(HudPixels(1), zero);
  EXPECT_NE(HudPixels(2), HudPixels(1));
}

TEST(Hud, DesignerModeShowsOnlyTheStageLine) {
  GameFolder folder;
  RunProgramBody([] {
    PrepareScreen(1280, 736);
    // The mode is set after PrepareScreen and before DrawHud, which chooses its text by it.
    Game.DesignerMode = 2;
    Player1.Stage = 4;
    DrawHud();
  });
  // "Designer Mode! Stage: 4 " from the top-left cell.
  EXPECT_EQ(GlyphCells(HudLayer, 46, 160), Cells(1, 1, 23, {9, 15, 22}));
}

TEST(Hud, AScreenBelowFortyFiveRowsRaisesError5) {
  GameFolder folder;
  const ProgramEnd::Reason reason = RunProgramBody([] {
    // 719 / 16 leaves only 44 whole rows, so row 45 does not exist. The body runs without
    // MainProgram, and the error ends up in a message box.
    PrepareScreen(1280, 719);
    DrawHud();
  });
  EXPECT_EQ(reason, ProgramEnd::Reason::UnhandledNo);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #5");
}

TEST(GetReady, CentredOnOneSixtyColumnsAndWrappedOnEighty) {
  struct Case {
    int width;
    std::vector<std::string> cells;
  };
  // The ten characters start at column 75 in both cases. With 160 columns they reach 84; with 80
  // columns "Get Re" fills 75 to 80 and "ady!" goes on in columns 1 to 4 of the next row.
  for (const Case& c : {Case{1280, Cells(12, 75, 84, {78})}, Case{640, Join({Cells(12, 75, 80, {78}), Cells(13, 1, 4)})}}) {
    SCOPED_TRACE(c.width);
    GameFolder folder;
    RunProgramBody([&] {
      PrepareScreen(c.width, 480);
      // Another destination is chosen first, so the check after the call proves that ShowGetReady
      // selects the screen itself.
      SetDestImage(HudLayer);
      ShowGetReady();
      EXPECT_EQ(DestImage(), ScreenImage);
    });
    EXPECT_EQ(GlyphCells(ScreenImage, 30, c.width / 8), c.cells);
  }
}

}  // namespace
