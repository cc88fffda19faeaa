// input.h -- keyboard and mouse as the game sees them: held keys and a queue of
// mouse events, both filled by the back end.
#pragma once

#include <cstdint>

// Key codes: printable keys by their character code; special keys as
// 0x100 times their PC scan code.
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeyF1 = 0x3B00;
constexpr int kKeyF2 = 0x3C00;
constexpr int kKeyF3 = 0x3D00;
constexpr int kKeyF4 = 0x3E00;
constexpr int kKeyF5 = 0x3F00;
constexpr int kKeyF6 = 0x4000;
constexpr int kKeyF7 = 0x4100;
constexpr int kKeyF8 = 0x4200;
constexpr int kKeyF9 = 0x4300;
constexpr int kKeyF10 = 0x4400;
constexpr int kKeyF11 = 0x8500;
constexpr int kKeyF12 = 0x8600;
constexpr int kKeyUp = 0x4800;
constexpr int kKeyDown = 0x5000;
constexpr int kKeyLeft = 0x4B00;
constexpr int kKeyRight = 0x4D00;
constexpr int kKeyHome = 0x4700;
constexpr int kKeyEnd = 0x4F00;
constexpr int kKeyPageUp = 0x4900;
constexpr int kKeyPageDown = 0x5100;
constexpr int kKeyInsert = 0x5200;
constexpr int kKeyDelete = 0x5300;

// -1 while the key is held, else 0.
int16_t KeyDown(int code);

// -1 and the next queued mouse event becomes current, or 0 when the queue is empty.
int16_t NextMouseEvent();
// The current event's pointer position, in pixels of the displayed image.
int MouseX();
int MouseY();
// Button 1 left, 2 right: -1 while down in the current event, else 0.
int16_t MouseButton(int button);
