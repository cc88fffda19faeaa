// Credits.cpp -- the way out of the game: the credits in a window on the
// legacy 640 x 480 screen, then the platform's prompt and the end.
#include <string>
#include <string_view>

#include "graphics/Graphics.h"
#include "graphics/ScreenText.h"
#include "platform/platform.h"

namespace {

// Colours of the legacy screen's palette.
constexpr Color kBlack = 0, kBlue = 1, kRed = 4, kYellow = 14, kWhite = 15;

constexpr int kRowWidth = 80;

// Every row fills the screen's 80 columns, so the rows follow each other and
// form one red band.
std::string FullRow(std::string_view words) {
  return std::string(words) + std::string(kRowWidth - words.size(), ' ');
}

// Rows 2 to 10, white on red.
constexpr std::string_view kBandRows[] = {
    "",
    "Duskvoyager is free software: play it, share it and change it",
    "Source code available there too",
    "Written by hand, one routine at a time, with care",
    "Inspired by the side-scrolling space shooters of days gone by",
    "",
    "Thank you for flying with us",
    "Ideas, stages and pictures of your own are always welcome",
    "",
};

}  // namespace

void ShowCredits() {
  FrameLimit(5);
  SetFullScreen(FullScreenMode::Off);
  SetScreen(kLegacyScreen);
  SetColor(kYellow, kRed);
  PrintItems({std::string(20, ' ') + "Developed by "}, false);
  SetColor(kYellow, kBlue);
  PrintItems({"Vaskerandolin"}, false);
  SetColor(kYellow, kRed);
  PrintItems({" 2019" + std::string(29, ' ')});
  SetColor(kWhite, kRed);
  for (std::string_view words : kBandRows) PrintItems({FullRow(words)});
  SetColor(kWhite, kBlack);
  PrintItems({FullRow("")});
  EndProgram();
}
