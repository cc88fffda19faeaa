// Main.h -- the main module: start-up, the error handler's entry and the
// frame loop of play.
#pragma once

// The program's entry on the program thread; never returns.
void MainProgram();
// Timers, player, lives, star field and the six layer images.
void InitGame();
// The frame loop of play. It leaves only by an exception: the end of the
// program, the error handler, or NewGame.
void GameLoop();
