// boxes.cpp -- message boxes drawn in the game's window (there is no native
// one). The program thread draws the box into a picture of its own and waits;
// the window thread shows it over the displayed image and answers it from a
// key or a click.
//
// Keys: Yes/No boxes take Y or Enter for Yes, N or Esc for No; the OK box
// takes Enter, Esc, Space or O. A click on a button answers too.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "backend.h"
#include "common/font.h"
#include "input.h"
#include "real.h"
#include "steps.h"

namespace {

// The game's 8 x 16 font at the size of the game's own text; its cells leave
// room for descenders and a blank row between lines.
constexpr int kCharW = 8;
constexpr int kLineH = 16;
constexpr int kMargin = 16;
constexpr int kCaptionH = kLineH + 8;
constexpr int kButtonW = 96;
constexpr int kButtonH = 28;
constexpr int kButtonGap = 24;
constexpr size_t kMaxColumns = 72;  // keeps a box inside a 640-pixel picture

constexpr uint32_t kBorder = 0xFFFFFFFF;
constexpr uint32_t kBackground = 0xFF202838;
constexpr uint32_t kCaptionBar = 0xFF3050A0;
constexpr uint32_t kTextColor = 0xFFFFFFFF;
constexpr uint32_t kButtonColor = 0xFF607080;

struct Button {
  int x, y;  // top-left corner inside the box
  bool yes;
};

// The open box, shared by the two threads under gBoxMutex.
std::mutex gBoxMutex;
std::condition_variable gBoxAnswered;  // the program thread waits on it for an answer
bool gOpen = false;                    // a box waits for its answer
bool gYesNo = false;                   // Yes and No, else OK
bool gFresh = false;                   // the window thread has not copied the picture yet
std::vector<uint32_t> gPixels;         // the box picture, gW x gH
int gW = 0;
int gH = 0;
std::vector<Button> gButtons;
int gX = 0;  // where the window thread last placed it, in picture pixels
int gY = 0;
bool gAnswered = false;
bool gAnswerYes = false;
// Counts every opening and closing of a box, so that the window thread can
// tell it has something new to show; changed under gBoxMutex.
std::atomic<long> gBoxChanges{0};

// Text lines: split at line ends, long ones wrapped at blanks.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    while (line.size() > kMaxColumns) {
      size_t cut = line.rfind(' ', kMaxColumns);
      if (cut == std::string::npos || cut == 0) cut = kMaxColumns;
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut + (cut < line.size() && line[cut] == ' ' ? 1 : 0));
    }
    lines.push_back(line);
    line.clear();
  };
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      flush();
    } else {
      line += c;
    }
  }
  if (!line.empty() || lines.empty()) flush();
  return lines;
}

void Fill(std::vector<uint32_t>& px, int w, int x, int y, int rw, int rh, uint32_t c) {
  int h = static_cast<int>(px.size()) / w;
  for (int j = std::max(y, 0); j < std::min(y + rh, h); ++j)
    for (int i = std::max(x, 0); i < std::min(x + rw, w); ++i) px[static_cast<size_t>(j) * w + i] = c;
}

void Outline(std::vector<uint32_t>& px, int w, int x, int y, int rw, int rh, uint32_t c) {
  Fill(px, w, x, y, rw, 2, c);
  Fill(px, w, x, y + rh - 2, rw, 2, c);
  Fill(px, w, x, y, 2, rh, c);
  Fill(px, w, x + rw - 2, y, 2, rh, c);
}

// One line of text at (x, y), its cells kCharW x kLineH; characters outside
// printable ASCII show as '?'.
void Print(std::vector<uint32_t>& px, int w, int x, int y, const std::string& s, uint32_t c) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char code = static_cast<unsigned char>(s[i]);
    const uint8_t* rows = Glyph(code < 32 || code > 126 ? '?' : code);
    int cellX = x + static_cast<int>(i) * kCharW;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 8; ++col)
        if (rows[row] & (0x80 >> col)) Fill(px, w, cellX + col, y + row, 1, 1, c);
  }
}

// Draws the box into the shared state; under gBoxMutex.
void Compose(std::string_view caption, std::string_view text, bool yesNo) {
  std::vector<std::string> lines = Lines(text);
  std::string title(caption.substr(0, std::min(caption.size(), kMaxColumns)));
  size_t columns = title.size();
  for (const std::string& l : lines) columns = std::max(columns, l.size());
  int buttons = yesNo ? 2 : 1;
  int buttonsW = buttons * kButtonW + (buttons - 1) * kButtonGap;
  gW = std::max(static_cast<int>(columns) * kCharW, buttonsW) + 2 * kMargin;
  gH = kCaptionH + kMargin + static_cast<int>(lines.size()) * kLineH + kMargin + kButtonH + kMargin;
  gPixels.assign(static_cast<size_t>(gW) * gH, kBackground);
  Fill(gPixels, gW, 0, 0, gW, kCaptionH, kCaptionBar);
  Outline(gPixels, gW, 0, 0, gW, gH, kBorder);
  Print(gPixels, gW, kMargin, (kCaptionH - kLineH) / 2, title, kTextColor);
  int y = kCaptionH + kMargin;
  for (const std::string& l : lines) {
    Print(gPixels, gW, kMargin, y, l, kTextColor);
    y += kLineH;
  }
  y += kMargin;
  gButtons.clear();
  int x = (gW - buttonsW) / 2;
  for (int b = 0; b < buttons; ++b) {
    std::string label = !yesNo ? "OK" : b == 0 ? "Yes" : "No";
    Fill(gPixels, gW, x, y, kButtonW, kButtonH, kButtonColor);
    Outline(gPixels, gW, x, y, kButtonW, kButtonH, kBorder);
    int labelW = static_cast<int>(label.size()) * kCharW;
    Print(gPixels, gW, x + (kButtonW - labelW) / 2, y + (kButtonH - kLineH) / 2, label, kTextColor);
    gButtons.push_back({x, y, yesNo ? b == 0 : true});
    x += kButtonW + kButtonGap;
  }
}

// Under gBoxMutex.
void Answer(bool yes) {
  gAnswered = true;
  gAnswerYes = yes;
  gOpen = false;
  gBoxChanges.fetch_add(1, std::memory_order_release);
  gBoxAnswered.notify_all();
}

// Program thread: shows the box and waits for its answer; a window that goes
// away meanwhile ends the program.
bool Show(std::string_view caption, std::string_view text, bool yesNo) {
  real::PublishFrame(real::Publish::Now);  // what the program drew up to now stays under the box
  std::unique_lock<std::mutex> lock(gBoxMutex);
  Compose(caption, text, yesNo);
  gYesNo = yesNo;
  gFresh = true;
  gAnswered = false;
  gOpen = true;
  gBoxChanges.fetch_add(1, std::memory_order_release);
  gBoxAnswered.wait(lock, [] { return gAnswered || real::gWindowGone.load(std::memory_order_acquire); });
  if (gOpen) {
    gOpen = false;
    gBoxChanges.fetch_add(1, std::memory_order_release);
  }
  if (!gAnswered) throw ProgramEnd{ProgramEnd::Reason::WindowClosed};
  return gAnswerYes;
}

}  // namespace

namespace real {

bool BoxTakesKey(int code) {
  std::lock_guard<std::mutex> lock(gBoxMutex);
  if (!gOpen) return false;
  if (gYesNo) {
    if (code == 'y' || code == 'Y' || code == kKeyEnter) Answer(true);
    if (code == 'n' || code == 'N' || code == kKeyEsc) Answer(false);
  } else if (code == kKeyEnter || code == kKeyEsc || code == ' ' || code == 'o' || code == 'O') {
    Answer(true);
  }
  return true;
}

bool BoxTakesClick(int px, int py) {
  std::lock_guard<std::mutex> lock(gBoxMutex);
  if (!gOpen) return false;
  int bx = px - gX, by = py - gY;
  for (const Button& b : gButtons) {
    if (bx >= b.x && bx < b.x + kButtonW && by >= b.y && by < b.y + kButtonH) {
      Answer(b.yes);
      break;
    }
  }
  return true;
}

bool BoxOverlay(int pictureW, int pictureH, std::vector<uint32_t>& pixels, int& w, int& h, int& x, int& y,
                bool& changed) {
  std::lock_guard<std::mutex> lock(gBoxMutex);
  if (!gOpen) return false;
  gX = std::max(0, (pictureW - gW) / 2);
  gY = std::max(0, (pictureH - gH) / 2);
  x = gX;
  y = gY;
  w = gW;
  h = gH;
  changed = gFresh;
  if (gFresh) pixels = gPixels;
  gFresh = false;
  return true;
}

long BoxChanges() { return gBoxChanges.load(std::memory_order_acquire); }

void WakeBoxWaiter() {
  std::lock_guard<std::mutex> lock(gBoxMutex);
  gBoxAnswered.notify_all();
}

}  // namespace real

namespace backend {

bool MessageBoxYesNo(std::string_view caption, std::string_view text) { return Show(caption, text, true); }

void MessageBoxOk(std::string_view caption, std::string_view text) { Show(caption, text, false); }

}  // namespace backend
