// Hud.cpp -- the status line of play on HudLayer, and "Get Ready!" on the
// displayed image before a stage and after a lost ship.
#include <initializer_list>
#include <string>

#include "core/Records.h"
#include "graphics/Graphics.h"

namespace {

// Items printed one after the other on a line that then ends; each item moves
// to a new line first when it would cross the right edge.
void PrintItems(std::initializer_list<std::string_view> items) {
  size_t left = items.size();
  for (std::string_view item : items) {
    FitTextOnLine(item);
    PrintText(item, --left == 0);
  }
}

}  // namespace

void DrawHud() {
  SetDestImage(HudLayer);
  ClearImage();
  if (Game.DesignerMode == 0) {
    SetTextCursor(45, 47);
    if (Player1.Health > 0) {
      PrintItems({"SHIELD:", FormatInt16(Player1.Health)});
    } else {
      PrintItems({"SHIELD: 0"});
    }
    SetTextCursor(45, 78);
    PrintItems({"LIVES:", FormatInt16(Player1.Lives)});
    SetTextCursor(45, 106);
    PrintItems({"SPECIAL:", FormatInt16(Player1.Special)});
  } else {
    PrintItems({"Designer Mode! Stage:", FormatInt16(Player1.Stage)});
  }
  // The cleared background and the cells behind the glyphs turn transparent.
  SetClearColor(RgbColor(0, 0, 0));
}

void ShowGetReady() {
  SetDestImage(ScreenImage);
  ClearImage();
  SetTextCursor(12, 1);
  PrintItems({std::string(74, ' ') + "Get Ready!"});
}
