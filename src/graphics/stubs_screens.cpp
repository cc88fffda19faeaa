// Placeholders until the screens and the error screen land; removed by them.
#include "errors/Error.h"
#include "graphics/Graphics.h"
#include "platform/platform.h"

void TitleScreen() {}
void GameOver() { ExitProgram(); }
void ShowCredits() { ExitProgram(); }
void ErrorDump() { ExitProgram(); }
void PrintErrorHelp(float&) {}
