// standin_test.cpp -- the real back end seen from outside: the stand-in
// program runs under Xvfb with OpenAL Soft's wave writer, input comes from
// xdotool (and key_burst for keys that arrive together), and the checks read
// screenshots, the program's output and the sound it wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "shot_text.h"
#include "x_session.h"

namespace {

using xtest::Shot;

// Not the game's size: the 640 x 360 picture is stretched 2.5 times, so a
// wrong scaling of picture or mouse shows.
constexpr int kScreenW = 1600;
constexpr int kScreenH = 900;
constexpr unsigned kPictureW = 640;
constexpr unsigned kPictureH = 360;
constexpr double kWait = 10;  // seconds for anything to show; generous for sanitizer builds

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080, kYellow = 0xFFFF00, kCyan = 0x00FFFF, kMagenta = 0xFF00FF;
constexpr uint32_t kBoxCaption = 0x3050A0, kBoxButton = 0x607080;
constexpr uint32_t kVgaRed = 0xAA0000;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A key pressed and released, held a while for a program that polls.
std::string Tap(const std::string& key) { return "xdotool keydown " + key + " sleep 0.3 keyup " + key; }

// Window pixels of the picture stretched over the whole screen, every one on
// screen (a shot is cut at the screen's edge).
bool ShowsQuadrants(const Shot& s, uint32_t middle) {
  return s.width == kScreenW && s.height == kScreenH && s.At(400, 225) == kRed && s.At(1200, 225) == kGreen &&
         s.At(400, 675) == kBlue && s.At(1200, 675) == kWhite && s.At(800, 450) == middle;
}

class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::HaveXTools()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing: X tests skipped";
    folder_ = xtest::MakeFolder();
    ASSERT_FALSE(folder_.empty());
    wav_ = folder_ + "/played.wav";
    xtest::WriteToneWav(folder_ + "/tone.wav", 0.5, 44100, 440);
    server_ = xtest::StartServer(kScreenW, kScreenH);
    ASSERT_GE(server_.display, 0) << "Xvfb did not start";
    program_ = xtest::StartProgram(server_, STANDIN, folder_, wav_);
    ASSERT_TRUE(xtest::WaitForLine(program_, "ready", kWait)) << Output();
    window_ = WaitForWindow("Stand-in");
    ASSERT_NE(window_, 0u);
    // The window shows and has the keyboard.
    Shot shot;
    ASSERT_TRUE(ShotUntil([](const Shot& s) { return ShowsQuadrants(s, kGrey); }, shot)) << "no picture";
  }

  void TearDown() override {
    xtest::Kill(program_);
    xtest::StopServer(server_);
    xtest::RemoveFolder(folder_);
  }

  std::string Output() {
    std::string all;
    for (const std::string& l : xtest::OutputLines(program_)) all += l + "\n";
    return all;
  }

  unsigned long WaitForWindow(const std::string& prefix) {
    for (int i = 0; i < 200; ++i) {
      if (unsigned long id = xtest::FindWindow(server_, prefix)) return id;
      Pause(50);
    }
    return 0;
  }

  void Tool(const std::string& command) { xtest::RunTool(server_, command); }

  // Holds a key until the program shows the line it should bring, then lets go;
  // however slowly the program polls, it sees the key.
  void Press(const std::string& key, const std::string& line) {
    size_t before = xtest::OutputLines(program_).size();
    Tool("xdotool keydown " + key);
    EXPECT_TRUE(xtest::WaitForLine(program_, line, kWait, before)) << key << " gave:\n" << Output();
    Tool("xdotool keyup " + key);
  }

  // Sends input and waits for the line it should bring.
  void Expect(const std::string& command, const std::string& line) {
    size_t before = xtest::OutputLines(program_).size();
    Tool(command);
    EXPECT_TRUE(xtest::WaitForLine(program_, line, kWait, before)) << command << " gave:\n" << Output();
  }

  // What the stand-in reported of one key, in order: "down" and "up"; from
  // the output line given on.
  std::vector<std::string> Reports(int code, size_t from = 0) {
    std::string prefix = "key " + std::to_string(code) + " ";
    std::vector<std::string> lines = xtest::OutputLines(program_), reports;
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) reports.push_back(lines[i].substr(prefix.size()));
    return reports;
  }

  // Sends key events in one burst and waits for the line they should bring.
  void ExpectBurst(const std::string& events, const std::string& line) {
    size_t before = xtest::OutputLines(program_).size();
    ASSERT_TRUE(xtest::KeyBurst(server_, events)) << events;
    EXPECT_TRUE(xtest::WaitForLine(program_, line, kWait, before)) << events << " gave:\n" << Output();
  }

  // A screenshot in which check holds, taken within the wait.
  template <class Check>
  bool ShotUntil(Check check, Shot& shot) {
    for (int i = 0; i < 100; ++i) {
      if (xtest::TakeShot(server_, window_, folder_, shot) && check(shot)) return true;
      Pause(100);
    }
    return false;
  }

  std::string folder_;
  std::string wav_;
  xtest::Server server_;
  xtest::Program program_;
  unsigned long window_ = 0;
};

TEST_F(StandIn, TitleAndStretchedPicture) {
  std::string title;
  for (int i = 0; i < 100 && title != "Stand-in 0.1  \n"; ++i, Pause(50))
    title = xtest::RunTool(server_, "xdotool getwindowname " + std::to_string(window_));
  EXPECT_EQ(title, "Stand-in 0.1  \n") << "blanks at the end of the title belong to it";

  Shot shot;
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return ShowsQuadrants(s, kGrey); }, shot))
      << "top-left " << std::hex << shot.At(400, 225);
  // Picture column 320, where green starts, begins at window pixel 800.
  EXPECT_EQ(shot.At(799, 100), kRed);
  EXPECT_EQ(shot.At(800, 100), kGreen);
  // The printed text in the top-left cells: white glyphs on black cells.
  int white = 0, black = 0;
  for (unsigned y = 0; y < 40; ++y)
    for (unsigned x = 0; x < 160; ++x) {
      if (shot.At(x, y) == kWhite) ++white;
      if (shot.At(x, y) == 0) ++black;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(black, 50);
}

// F1 and Ctrl+A arrive from freeglut as the same number 1; the codes keep them apart.
TEST_F(StandIn, KeysArriveWithTheirCodes) {
  struct Case {
    const char* keys;  // xdotool key names
    int code;
  };
  const Case cases[] = {
      {"Return", 13},      {"Escape", 27},      {"q", 113},          {"shift+q", 81},  {"F1", 0x3B00},
      {"F5", 0x3F00},      {"F10", 0x4400},     {"F12", 0x8600},     {"ctrl+a", 1},    {"Up", 0x4800},
      {"Delete", 0x5300},  {"space", 32},       {"BackSpace", 8},
  };
  for (const Case& c : cases) {
    Press(c.keys, "key " + std::to_string(c.code) + " down");
    EXPECT_TRUE(xtest::WaitForLine(program_, "key " + std::to_string(c.code) + " up", kWait)) << c.keys;
  }
}

// A key held past the server's auto-repeat delay while Shift or Ctrl goes
// down or up repeats as other characters: a as A, m under Ctrl as 13 (Enter's
// code), [ under Ctrl as 27 (Esc's). They are no press of any key, and the
// key's release, in whatever state, leaves none of its codes held.
TEST_F(StandIn, KeyHeldWhileShiftOrCtrlChangesIsOneKey) {
  struct Case {
    const char* keys;  // xdotool commands
    int code;          // what the key was pressed as
    int repeat;        // what its repeats arrive as
  };
  const Case cases[] = {
      {"keydown a sleep 0.2 keydown shift sleep 1.5 keyup a keyup shift", 97, 65},
      {"keydown a sleep 0.2 keydown shift sleep 1.5 keyup shift sleep 0.2 keyup a", 97, 65},
      {"keydown shift keydown a sleep 0.2 keyup shift sleep 1.5 keyup a", 65, 97},
      {"keydown m sleep 0.2 keydown ctrl sleep 1.5 keyup m keyup ctrl", 109, 13},
      {"keydown bracketleft sleep 0.2 keydown ctrl sleep 1.5 keyup bracketleft keyup ctrl", 91, 27},
  };
  for (const Case& c : cases) {
    size_t before = xtest::OutputLines(program_).size();
    Tool(std::string("xdotool ") + c.keys);
    EXPECT_TRUE(xtest::WaitForLine(program_, "key " + std::to_string(c.code) + " up", kWait, before)) << Output();
    Shot shot;
    EXPECT_TRUE(ShotUntil([](const Shot& s) { return ShowsQuadrants(s, kGrey); }, shot)) << c.keys << ": a key stays held";
    EXPECT_EQ(Reports(c.code, before), (std::vector<std::string>{"down", "up"})) << c.keys;
    EXPECT_EQ(Reports(c.repeat, before), std::vector<std::string>{}) << c.keys << ": a repeat was a press";
  }
  // Under NumLock the keypad's 7 types 7, and with Shift down it repeats and
  // is released as Home.
  size_t before = xtest::OutputLines(program_).size();
  ExpectBurst("keydown Num_Lock keyup Num_Lock keydown KP_7", "key 55 down");
  ASSERT_TRUE(xtest::KeyBurst(server_, "keydown Shift_L"));
  Pause(1500);
  ExpectBurst("keyup KP_7 keyup Shift_L keydown Num_Lock keyup Num_Lock", "key 55 up");
  EXPECT_EQ(Reports(0x4700, before), std::vector<std::string>{}) << "a repeat of the keypad's 7 was a press of Home";
}

// The key beside left Shift types < unshifted, as Shift+comma does; pressed
// and released while comma is held, it is a key of its own.
TEST_F(StandIn, KeysThatTypeAShiftedPairAreKeysOfTheirOwn) {
  size_t before = xtest::OutputLines(program_).size();
  ExpectBurst("keydown comma keydown less", "key 60 down");
  ExpectBurst("keyup less", "key 60 up");
  Pause(300);
  EXPECT_EQ(Reports(44, before), std::vector<std::string>{"down"}) << "comma released with <";
  ExpectBurst("keyup comma", "key 44 up");
}

// On a layout whose shifted characters are not the US ones (a German 7 types
// / with Shift, the key right of 0 types ?), each key is the one the keyboard
// map says: / held then ? are two keys, and a 7 held while Shift goes down
// repeats as / without a press.
TEST_F(StandIn, KeysFollowTheKeyboardMap) {
  ASSERT_TRUE(xtest::MapKey(server_, 16, {"7", "slash"}));
  ASSERT_TRUE(xtest::MapKey(server_, 20, {"ssharp", "question"}));
  size_t before = xtest::OutputLines(program_).size();
  ExpectBurst("keydown Shift_L keydown keycode:16 keydown keycode:20", "key 63 down");
  ExpectBurst("keyup keycode:20", "key 63 up");
  ExpectBurst("keyup keycode:16 keyup Shift_L", "key 47 up");
  EXPECT_EQ(Reports(47, before), (std::vector<std::string>{"down", "up"})) << Output();

  before = xtest::OutputLines(program_).size();
  ExpectBurst("keydown keycode:16", "key 55 down");
  Tool("xdotool keydown shift sleep 1.5");
  ExpectBurst("keyup keycode:16 keyup Shift_L", "key 55 up");
  EXPECT_EQ(Reports(47, before), std::vector<std::string>{}) << "a repeat of 7 was a press of /";
}

// Events that reach the window together, as on a busy machine: a release read
// when its key is down again is still a release, and the press after it
// still a press.
TEST_F(StandIn, KeysSentInOneBurstAllCount) {
  ASSERT_TRUE(xtest::KeyBurst(server_, "keydown a keyup a keydown b keydown a"));
  EXPECT_TRUE(xtest::WaitForLine(program_, "key 98 down", kWait)) << "b lost:\n" << Output();
  ASSERT_TRUE(xtest::KeyBurst(server_, "keyup a keyup b"));
  EXPECT_TRUE(xtest::WaitForLine(program_, "key 98 up", kWait)) << Output();
  EXPECT_TRUE(xtest::WaitForLine(program_, "key 97 up", kWait)) << Output();
  // a's quick release and press may fall between two of the stand-in's looks.
  std::vector<std::string> a = Reports(97);
  EXPECT_TRUE(a == (std::vector<std::string>{"down", "up"}) ||
              a == (std::vector<std::string>{"down", "up", "down", "up"}))
      << Output();
  EXPECT_EQ(Reports(98), (std::vector<std::string>{"down", "up"})) << Output();
}

TEST_F(StandIn, MouseEventsInPicturePixels) {
  std::string move = "xdotool mousemove --window " + std::to_string(window_) + " ";
  Expect(move + "600 300", "mouse 240 120 0 0");
  Expect("xdotool mousedown 1", "mouse 240 120 -1 0");
  Expect("xdotool mousedown 3", "mouse 240 120 -1 -1");
  Expect("xdotool mouseup 1", "mouse 240 120 0 -1");
  Expect("xdotool mouseup 3", "mouse 240 120 0 0");
  // Each picture pixel covers 2.5 window pixels; the last window pixel is the last picture pixel.
  Expect(move + "1597 897", "mouse 638 358 0 0");
  Expect(move + "1599 899", "mouse 639 359 0 0");
  // The wheel is no button change.
  size_t before = xtest::OutputLines(program_).size();
  Tool("xdotool click 4 click 5");
  Expect(move + "2 2", "mouse 0 0 0 0");
  std::vector<std::string> lines = xtest::OutputLines(program_);
  ASSERT_GT(lines.size(), before);
  EXPECT_EQ(lines[before], "mouse 0 0 0 0") << Output();

  Tool(move + "800 100");
  Shot shot;
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return s.At(800, 100) == kMagenta && s.At(815, 100) == kGreen; }, shot))
      << "the marker at the mouse shows in picture pixels";
}

TEST_F(StandIn, DrawingOnTheDisplayedImageShowsDuringAWait) {
  Press("g", "cyan");
  Shot shot;
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return s.At(400, 225) == kCyan && s.At(1200, 675) == kCyan; }, shot));
}

TEST_F(StandIn, SoundReachesTheDevice) {
  Press("s", "sound 1");
  Pause(700);
  Tool(Tap("x"));
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait));
  EXPECT_EQ(program_.status, 0);
  EXPECT_GT(xtest::WavPeak(wav_), 3000) << "the tone did not reach the wave writer";
  // The presentation figures, for the record.
  for (const std::string& l : xtest::OutputLines(program_))
    if (l.rfind("stats", 0) == 0) std::printf("%s\n", l.c_str());
}

// The figures of each "stats" line, by name.
std::vector<std::map<std::string, double>> Stats(const std::vector<std::string>& lines) {
  std::vector<std::map<std::string, double>> all;
  for (const std::string& l : lines) {
    if (l.rfind("stats ", 0) != 0) continue;
    std::map<std::string, double>& stats = all.emplace_back();
    std::istringstream fields(l.substr(6));
    for (std::string field; fields >> field;) {
      size_t eq = field.find('=');
      if (eq != std::string::npos) stats[field.substr(0, eq)] = std::stod(field.substr(eq + 1));
    }
  }
  return all;
}

// Over a run of pictures and the idle time after it, each picture reaches the
// window and the window draws nothing else: no tick redraws an unchanged one.
TEST_F(StandIn, EveryPictureShownAndNoneDrawnAgain) {
  Press("a", "animated");
  std::vector<std::map<std::string, double>> stats = Stats(xtest::OutputLines(program_));
  ASSERT_EQ(stats.size(), 2u) << Output();
  auto change = [&](const char* name) { return stats[1][name] - stats[0][name]; };
  EXPECT_EQ(change("publishes"), 60);
  EXPECT_EQ(change("uploads"), change("publishes")) << "pictures handed over but never shown";
  EXPECT_EQ(change("presents"), change("uploads")) << "the window drew an unchanged picture again";
}

// Nothing new comes from the program, yet a window uncovered, or resized by
// another client, is drawn again.
TEST_F(StandIn, UncoveredOrResizedWindowDrawnAgain) {
  constexpr uint32_t kCover = 0x804020;
  xtest::Cover cover = xtest::CoverScreen(server_, 200, 100, 1200, 700, kCover);
  ASSERT_NE(cover.display, nullptr);
  Shot shot;
  // A window's shot leaves out what lies over it.
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return s.At(400, 225) != kRed && s.At(1200, 675) != kWhite; }, shot))
      << "not covered";
  xtest::Uncover(cover);
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return ShowsQuadrants(s, kGrey); }, shot)) << "uncovered, not drawn";

  Tool("xdotool windowsize " + std::to_string(window_) + " 800 450");
  EXPECT_TRUE(ShotUntil(
      [](const Shot& s) {
        return s.width == 800 && s.height == 450 && s.At(200, 112) == kRed && s.At(600, 112) == kGreen &&
               s.At(200, 337) == kBlue && s.At(600, 337) == kWhite && s.At(400, 225) == kGrey;
      },
      shot))
      << "not drawn at the new size: " << shot.width << "x" << shot.height;
}

// Mesa's software renderer names its threads llvmpipe-N.
TEST_F(StandIn, SoftwareRendererOnOneThreadUnlessTheUserSetsACount) {
  if (xtest::ThreadsNamed(program_.pid, "llvmpipe") == 0) GTEST_SKIP() << "the display's renderer is not llvmpipe";
  struct Case {
    std::vector<std::string> env;
    int threads;
  };
  const Case cases[] = {{{}, 1}, {{"LP_NUM_THREADS=3"}, 3}};
  for (const Case& c : cases) {
    std::string folder = xtest::MakeFolder();
    xtest::WriteToneWav(folder + "/tone.wav", 0.5, 44100, 440);
    xtest::Program other = xtest::StartProgram(server_, STANDIN, folder, folder + "/played.wav", c.env);
    EXPECT_TRUE(xtest::WaitForLine(other, "ready", kWait));
    EXPECT_EQ(xtest::ThreadsNamed(other.pid, "llvmpipe"), c.threads) << (c.env.empty() ? "unset" : c.env[0]);
    xtest::Kill(other);
    xtest::RemoveFolder(folder);
  }
}

// Pixels of one colour in a shot: how many, and their bounding box.
struct Area {
  int count = 0;
  unsigned left = ~0u, top = ~0u, right = 0, bottom = 0;
};
Area Find(const Shot& s, uint32_t color, unsigned width = ~0u, unsigned height = ~0u) {
  Area a;
  for (unsigned y = 0; y < std::min(height, s.height); ++y)
    for (unsigned x = 0; x < std::min(width, s.width); ++x)
      if (s.At(x, y) == color) {
        ++a.count;
        a.left = std::min(a.left, x);
        a.top = std::min(a.top, y);
        a.right = std::max(a.right, x);
        a.bottom = std::max(a.bottom, y);
      }
  return a;
}

// The open box in picture pixels: its caption bar, and the text read from
// the bar and from between the bar and the buttons (white on the box's colours,
// glyphs at one picture pixel per font pixel).
struct BoxRead {
  Area bar;
  std::vector<std::string> caption;
  std::vector<std::string> text;
};
BoxRead ReadBox(const Shot& shot) {
  Shot p = xtest::PicturePixels(shot, kPictureW, kPictureH);
  BoxRead box{Find(p, kBoxCaption), {}, {}};
  Area buttons = Find(p, kBoxButton);
  if (box.bar.count == 0 || buttons.count == 0) return box;
  box.caption = xtest::ReadText(p, box.bar.left, box.bar.top, box.bar.right, box.bar.bottom, kWhite);
  // The buttons' outline is 2 pixels wide, white as the text.
  box.text = xtest::ReadText(p, box.bar.left, box.bar.bottom + 1, box.bar.right, buttons.top - 3, kWhite);
  return box;
}

TEST_F(StandIn, UnhandledErrorBoxAnsweredByKeyAndByMouse) {
  Press("e", "key 101 down");
  Shot shot;
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxCaption).count > 1000; }, shot)) << "no box shown";
  EXPECT_EQ(shot.At(400, 225), kRed) << "the picture stays under the box";
  BoxRead box = ReadBox(shot);
  EXPECT_EQ(box.caption, std::vector<std::string>{"Unhandled Error #5"});
  ASSERT_EQ(box.text.size(), 3u) << testing::PrintToString(box.text);
  EXPECT_TRUE(std::regex_match(box.text[0], std::regex(R"(Line: \d+ \(in standin\.cpp\))"))) << box.text[0];
  EXPECT_EQ(box.text[1], "Illegal function call");
  EXPECT_EQ(box.text[2], "Continue?");
  Press("y", "continued");
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxCaption).count == 0; }, shot)) << "box stays";

  // Again, answered No with a click on the right-hand button.
  Press("e", "key 101 down");
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxButton).count > 1000; }, shot));
  Area buttons = Find(shot, kBoxButton);
  Tool("xdotool mousemove --window " + std::to_string(window_) + " " + std::to_string(buttons.right - 12) + " " +
       std::to_string((buttons.top + buttons.bottom) / 2) + " click 1");
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait)) << Output();
  EXPECT_EQ(program_.status, 0);
  std::string out = Output();
  EXPECT_EQ(out.find("continued\n", out.find("continued\n") + 1), std::string::npos) << "No went on";
}

// Every printable character reads back as itself (g not 9, p not P, l not 1,
// O not 0, descenders included), and lines too long for the box wrap at a
// blank, keeping the box inside the picture.
TEST_F(StandIn, BoxTextReadsAsWrittenAndWrapsInsideThePicture) {
  Press("w", "key 119 down");
  Shot shot;
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxCaption).count > 1000; }, shot)) << "no box shown";
  BoxRead box = ReadBox(shot);
  EXPECT_EQ(box.caption, std::vector<std::string>{"Unhandled Error #62"});
  EXPECT_EQ(box.text, (std::vector<std::string>{
                          "Line: 16 (in Config.cpp)",
                          "Input past end of file",
                          "Duskvoyager.inf holds the screen size, the screen mode, the designer",
                          "mode and the first stage: put it back, or play on with the defaults.",
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789",
                          "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                      }));
  // The bar's 2-pixel border on either side is on the picture too.
  EXPECT_GE(box.bar.left, 2u);
  EXPECT_LE(box.bar.right, kPictureW - 3);
  Press("Return", "box answered");
}

// The box closes while the picture under it stays the same (the middle square
// yellow, z held throughout): the closing alone must bring the window to draw.
TEST_F(StandIn, BoxClosingDrawnWhenThePictureStaysTheSame) {
  Expect("xdotool keydown z", "key 122 down");
  Shot shot;
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return ShowsQuadrants(s, kYellow); }, shot)) << "held key not shown";
  Press("e", "key 101 down");
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxCaption).count > 1000; }, shot)) << "no box shown";
  Press("y", "continued");
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxCaption).count == 0; }, shot)) << "box stays";
  EXPECT_TRUE(ShowsQuadrants(shot, kYellow)) << "z is still held";
}

// The Enter that answered a box, released and pressed again at once: the
// second Enter goes to the program.
TEST_F(StandIn, EnterRightAfterTheEnterThatAnsweredABox) {
  Press("e", "key 101 down");
  Shot shot;
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxCaption).count > 1000; }, shot)) << "no box shown";
  size_t before = xtest::OutputLines(program_).size();
  ASSERT_TRUE(xtest::KeyBurst(server_, "keydown Return keyup Return keydown Return"));
  ASSERT_TRUE(xtest::WaitForLine(program_, "continued", kWait, before)) << Output();
  EXPECT_TRUE(xtest::WaitForLine(program_, "key 13 down", kWait, before)) << "second Enter lost:\n" << Output();
  Pause(300);
  ASSERT_TRUE(xtest::KeyBurst(server_, "keyup Return"));
  EXPECT_TRUE(xtest::WaitForLine(program_, "key 13 up", kWait, before)) << Output();
  EXPECT_EQ(Reports(13), (std::vector<std::string>{"down", "up"})) << "the box's Enter reached the program";
}

TEST_F(StandIn, CriticalErrorBoxThenTheEnd) {
  Press("k", "key 107 down");
  Shot shot;
  ASSERT_TRUE(ShotUntil([](const Shot& s) { return Find(s, kBoxButton).count > 500; }, shot)) << "no box shown";
  EXPECT_TRUE(xtest::StillRunning(program_)) << "ended before the box was answered";
  Tool(Tap("Return"));
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait)) << Output();
  EXPECT_EQ(program_.status, 0);
}

TEST_F(StandIn, LegacyScreenInAWindowThenPressAnyKey) {
  Press("l", "legacy");
  std::string geometry;
  for (int i = 0; i < 100 && geometry.find("Geometry: 640x480") == std::string::npos; ++i, Pause(50))
    geometry = xtest::RunTool(server_, "xdotool getwindowgeometry " + std::to_string(window_));
  EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;
  // One window pixel is one picture pixel.
  std::string move = "xdotool mousemove --window " + std::to_string(window_) + " ";
  Expect(move + "639 479", "mouse 639 479 0 0");
  Expect(move + "100 50", "mouse 100 50 0 0");
  Shot shot;
  EXPECT_TRUE(ShotUntil([](const Shot& s) { return s.width == 640 && Find(s, kVgaRed, 640, 16).count > 500; }, shot))
      << "the legacy screen's red text cells";
  // EndProgram drops the c that started it and waits for another key. c stays
  // down past the server's auto-repeat delay, Shift pressed meanwhile: its
  // repeats, as c and as C, are no new key.
  Expect("xdotool keydown c", "key 99 down");
  Tool("xdotool keydown shift");
  Pause(1500);
  Tool("xdotool keyup c keyup shift");
  Pause(500);
  EXPECT_TRUE(xtest::StillRunning(program_)) << "the key before the prompt ended the wait";
  Tool(Tap("Return"));
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait)) << Output();
  EXPECT_EQ(program_.status, 0);
}

// Rectangle and point are picture pixels: stretched 2.5 times, the stand-in's
// rectangle 100..299 x 100..199 covers screen pixels 250..749 x 250..499.
// Pushed like a mouse (relative motion, which the barriers hold, unlike
// warps), one large move from the middle or from any corner through any
// corner stops at that corner.
TEST_F(StandIn, PointerHeldInThePictureRectangle) {
  auto reaches = [&](const std::string& moves, xtest::Point want) {
    xtest::Point p;
    for (int i = 0; i < 100 && !((p = xtest::PointerAfter(server_, moves)) == want); ++i) Pause(50);
    return p;
  };
  Tool("xdotool mousemove 1500 800");
  Press("p", "clipped 1");
  EXPECT_EQ(reaches("", {749, 499}), (xtest::Point{749, 499})) << "brought inside to the nearest point";

  const xtest::Point tl{250, 250}, tr{749, 250}, bl{250, 499}, br{749, 499}, middle{500, 375};
  struct Push {
    const char* move;
    xtest::Point end;  // from the middle
  };
  const Push diagonals[] = {
      {"3000 3000", br}, {"-- -3000 3000", bl}, {"3000 -3000", tr}, {"-- -3000 -3000", tl}};
  for (xtest::Point from : {middle, tl, tr, bl, br})
    for (const Push& push : diagonals) {
      std::string moves = "mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) +
                          " mousemove_relative " + push.move;
      EXPECT_EQ(xtest::PointerAfter(server_, moves), push.end) << "from " << from << " by " << push.move;
    }
  const Push edges[] = {{"3000 0", {749, 375}}, {"-- -3000 0", {250, 375}}, {"0 3000", {500, 499}},
                        {"-- 0 -3000", {500, 250}}};
  for (const Push& push : edges)
    EXPECT_EQ(xtest::PointerAfter(server_, "mousemove 500 375 mousemove_relative " + std::string(push.move)), push.end)
        << push.move;
  // The game sees the rectangle's last picture pixel there.
  Expect("xdotool mousemove 500 375 mousemove_relative 3000 3000", "mouse 299 199 0 0");

  size_t before = xtest::OutputLines(program_).size();
  Press("m", "moved 1");
  EXPECT_EQ(reaches("", {375, 375}), (xtest::Point{375, 375}));
  EXPECT_TRUE(xtest::WaitForLine(program_, "mouse 150 150 0 0", kWait, before)) << Output();

  // The legacy screen's window shows its picture unscaled: the rectangle follows.
  Press("l", "legacy");
  EXPECT_EQ(reaches("mousemove_relative 3000 3000", {299, 199}), (xtest::Point{299, 199}));
  EXPECT_EQ(xtest::PointerAfter(server_, "mousemove_relative -- -3000 -3000"), (xtest::Point{100, 100}));
}

TEST_F(StandIn, ClosingTheWindowEndsTheProgram) {
  ASSERT_TRUE(xtest::CloseWindow(server_, window_));
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait)) << Output();
  EXPECT_EQ(program_.status, 0);
}

// Another client destroying the window ends the program as closing it does,
// rather than leaving it running unseen.
TEST_F(StandIn, DestroyedWindowEndsTheProgram) {
  Tool("xdotool windowclose " + std::to_string(window_));
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait)) << Output();
  EXPECT_EQ(program_.status, 0);
}

}  // namespace
