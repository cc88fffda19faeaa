// Graphics.h -- composition, the star field, the HUD and the screens.
#pragma once

// Moves and draws the 45 stars on StarLayer.
void DrawStarField();
// Stars, sprites and HUD into ComposeBuffer, then one copy onto ScreenImage.
void ComposeFrame();
// Darkens the displayed image to black with 255 blended boxes.
void FadeToBlack();

// The status line of a frame of play on HudLayer.
void DrawHud();
// "Get Ready!" straight onto the displayed image.
void ShowGetReady();

// The title with its demonstration; returns when Enter starts the game.
void TitleScreen();
// The end screen; then the next game, started by throwing NewGame (Misc.h).
[[noreturn]] void GameOver();
// The credits on the legacy screen; ends the program.
[[noreturn]] void ShowCredits();
