// ScreenText.cpp -- the screens' printing of text items.
#include "graphics/ScreenText.h"

#include "platform/platform.h"

void PrintItems(std::initializer_list<std::string_view> items, bool lineEnd) {
  size_t left = items.size();
  for (std::string_view item : items) {
    FitTextOnLine(item);
    PrintText(item, lineEnd && --left == 0);
  }
}
