// window.h -- the window and what it presents.
#pragma once

#include <string_view>

#include "image.h"

void SetWindowTitle(std::string_view title);

enum class FullScreenMode { Off, Stretched };
// Stretched fills the whole screen with the displayed image; Off returns to a window.
void SetFullScreen(FullScreenMode mode);

void HideMouseCursor();

// The image shown from now on, about 60 times a second, scaled to the window;
// it also becomes the destination and the source. kLegacyScreen selects the
// 640 x 480 screen of 80 x 30 cells in the 16-colour palette, in a window.
void SetScreen(ImageHandle image, SourcePos pos = SourcePos::current());
constexpr ImageHandle kLegacyScreen = 12;

// The image SetScreen named last.
ImageHandle DisplayedImage();
