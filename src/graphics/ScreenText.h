// ScreenText.h -- printing as the screens do it: every item is moved to a new
// line first when it would cross the right edge, as all of the game's text is.
#pragma once

#include <initializer_list>
#include <string_view>

// Prints the items one after the other in the destination's colours; the line
// ends after the last one when lineEnd is set.
void PrintItems(std::initializer_list<std::string_view> items, bool lineEnd = true);
