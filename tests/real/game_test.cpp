// game_test.cpp -- the game itself on the real back end under Xvfb: a game
// folder made here (its own configuration, the shipped pictures, sounds,
// music and stages), then its window title, its screens, keys and the sound
// it plays, all seen from outside; and a configuration it cannot play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "x_session.h"

namespace {

using xtest::Shot;

constexpr double kWait = 20;  // seconds; start-up loads every picture and sound
constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kVgaRed = 0xAA0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Pixels of a colour inside a rectangle of a shot.
int Count(const Shot& s, uint32_t color, unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
  int n = 0;
  for (unsigned y = y0; y < std::min(y1, s.height); ++y)
    for (unsigned x = x0; x < std::min(x1, s.width); ++x) n += s.At(x, y) == color;
  return n;
}

class Game : public ::testing::Test {
 protected:
  void SetUp() override { Start(1280, 720, Configuration()); }

  // The game with the given configuration file on a desktop of width x height.
  void Start(int width, int height, const std::string& configuration) {
    if (!xtest::HaveXTools()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing: X tests skipped";
    folder_ = xtest::MakeFolder();
    ASSERT_FALSE(folder_.empty());
    std::ofstream(folder_ + "/Duskvoyager.inf") << configuration;
    for (const char* sub : {"Images", "Sounds", "Music", "Stages"})
      ASSERT_EQ(symlink((std::string(GAME_DIR) + "/" + sub).c_str(), (folder_ + "/" + sub).c_str()), 0);
    server_ = xtest::StartServer(width, height);
    ASSERT_GE(server_.display, 0) << "Xvfb did not start";
    program_ = xtest::StartProgram(server_, DUSKVOYAGER, folder_, folder_ + "/played.wav");
    for (int i = 0; i < 400 && !window_; ++i, Pause(50)) window_ = xtest::FindWindow(server_, "Duskvoyager");
    ASSERT_NE(window_, 0u);
  }

  void TearDown() override {
    xtest::Kill(program_);
    xtest::StopServer(server_);
    xtest::RemoveFolder(folder_);
  }

  template <class Check>
  bool ShotUntil(Check check, Shot& shot) {
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kWait)) {
      if (xtest::TakeShot(server_, window_, folder_, shot) && check(shot)) return true;
      Pause(100);
    }
    return false;
  }

  void Tool(const std::string& command) { xtest::RunTool(server_, command); }

  // Esc held brings the screen that `shown` sees; the program then waits at
  // its prompt until a key ends it. Esc stays down past the server's
  // auto-repeat delay: its repeats are no new key.
  template <class Check>
  void EscThenAKeyEnds(Check shown, const char* failure) {
    Shot shot;
    Tool("xdotool keydown Escape");
    EXPECT_TRUE(ShotUntil(shown, shot)) << failure;
    Pause(1500);
    Tool("xdotool keyup Escape");
    Pause(300);
    EXPECT_TRUE(xtest::StillRunning(program_)) << "the prompt did not wait for a key";
    Tool("xdotool keydown space sleep 0.3 keyup space");
    ASSERT_TRUE(xtest::WaitForExit(program_, kWait));
    EXPECT_EQ(program_.status, 0);
  }

  virtual std::string Configuration() const { return "\"0.1t\",1280,720,32,0,1,0,0\r\n"; }

  std::string folder_;
  xtest::Server server_;
  xtest::Program program_;
  unsigned long window_ = 0;
};

// The title's red band across its first text row (at any scale), "Get
// Ready!" in white in the middle of text row 12, and the credits' red band
// on the legacy screen.
bool OnTitle(const Shot& s) {
  unsigned rows = s.height * 16 / 720;
  return Count(s, kRed, 0, 0, s.width, rows) * 2 > static_cast<int>(s.width * rows);
}
bool OnGetReady(const Shot& s) { return !OnTitle(s) && Count(s, kWhite, 560, 176, 720, 192) > 50; }
bool OnCredits(const Shot& s) { return s.width == 640 && Count(s, kVgaRed, 0, 0, 640, 160) > 20000; }

TEST_F(Game, TitleScreenThenGetReadyWithMusic) {
  std::string title;
  for (int i = 0; i < 100 && title != "Duskvoyager 0.1t \n"; ++i, Pause(50))
    title = xtest::RunTool(server_, "xdotool getwindowname " + std::to_string(window_));
  EXPECT_EQ(title, "Duskvoyager 0.1t \n") << "the version field is padded to five characters";
  Shot shot;
  ASSERT_TRUE(ShotUntil(OnTitle, shot)) << "no title screen";
  Pause(1000);  // the intro music plays meanwhile
  Tool("xdotool keydown Return");
  EXPECT_TRUE(ShotUntil(OnGetReady, shot)) << "Enter did not start a game";
  Tool("xdotool keyup Return");
  ASSERT_TRUE(xtest::CloseWindow(server_, window_));
  ASSERT_TRUE(xtest::WaitForExit(program_, kWait));
  EXPECT_EQ(program_.status, 0);
  EXPECT_GT(xtest::WavPeak(folder_ + "/played.wav"), 1000) << "no music reached the sound device";
}

// A tap of w just before Enter, reaching the window together with Enter and
// w's next press, as on a busy machine: Enter still starts a game.
TEST_F(Game, EnterRightAfterATapOfAnotherKeyStartsAGame) {
  Shot shot;
  ASSERT_TRUE(ShotUntil(OnTitle, shot)) << "no title screen";
  ASSERT_TRUE(xtest::KeyBurst(server_, "keydown w keyup w keydown Return keydown w"));
  Pause(300);
  ASSERT_TRUE(xtest::KeyBurst(server_, "keyup Return keyup w"));
  EXPECT_TRUE(ShotUntil(OnGetReady, shot)) << "Enter did not start a game";
}

TEST_F(Game, EscOnTheTitleLeavesThroughTheCredits) {
  Shot shot;
  ASSERT_TRUE(ShotUntil(OnTitle, shot)) << "no title screen";
  EscThenAKeyEnds(OnCredits, "no credits in a 640 x 480 window");
}

// Screen mode 16, which the layers cannot have.
class GameInMode16 : public Game {
 protected:
  std::string Configuration() const override { return "\"0.1t\",1280,720,16,0,1,0,0\r\n"; }
};

// The error screen's first row: "Main" in green and the line in blue; then
// the prompt in the red of the sprite lines on the last row.
bool OnErrorScreen(const Shot& s) {
  return Count(s, kGreen, 240, 0, 272, 16) > 20 && Count(s, kBlue, 344, 0, 400, 16) > 10;
}
bool Prompted(const Shot& s) { return Count(s, kRed, 0, 704, 200, 720) > 100; }

TEST_F(GameInMode16, ShowsError5OnTheErrorScreenThenEscAndAKeyEnd) {
  Shot shot;
  ASSERT_TRUE(ShotUntil(OnErrorScreen, shot)) << "no error screen";
  EscThenAKeyEnds(Prompted, "Esc brought no prompt");
}

// The shipped 1280 x 720 picture stretched over a larger and a smaller
// desktop. Pushed like a mouse, the pointer reaches the picture's corners and
// goes no further; the extras widen or narrow the rectangle in picture
// pixels, and extras beyond what X can express are bounded by the screen
// rather than wrapped.
struct Desktop {
  const char* name;
  int width;
  int height;
  const char* extras;   // "h,w"
  xtest::Point corner;  // the far corner the pointer stops at
};

void PrintTo(const Desktop& d, std::ostream* out) { *out << d.width << "x" << d.height << " extras " << d.extras; }

class GamePointer : public Game, public ::testing::WithParamInterface<Desktop> {
 protected:
  void SetUp() override {
    Start(GetParam().width, GetParam().height, "\"0.1t\",1280,720,32,0,1," + std::string(GetParam().extras) + "\r\n");
  }
};

TEST_P(GamePointer, PushedThroughTheCorners) {
  const Desktop& d = GetParam();
  Shot shot;
  ASSERT_TRUE(ShotUntil(OnTitle, shot)) << "no title screen";
  EXPECT_EQ(xtest::PointerAfter(server_), (xtest::Point{0, 0})) << "start-up puts the pointer on the picture's origin";
  // The rectangle was given before the window was full screen; it follows.
  xtest::Point p;
  for (int i = 0; i < 40 && !((p = xtest::PointerAfter(server_, "mousemove_relative 3000 3000")) == d.corner); ++i)
    Pause(50);
  EXPECT_EQ(p, d.corner);
  EXPECT_EQ(xtest::PointerAfter(server_, "mousemove_relative -- -3000 3000"), (xtest::Point{0, d.corner.y}));
  EXPECT_EQ(xtest::PointerAfter(server_, "mousemove_relative 3000 -3000"), (xtest::Point{d.corner.x, 0}));
  EXPECT_EQ(xtest::PointerAfter(server_, "mousemove_relative -- -3000 -3000"), (xtest::Point{0, 0}));
  EXPECT_EQ(xtest::PointerAfter(server_, "mousemove_relative 3000 3000"), d.corner);
}

INSTANTIATE_TEST_SUITE_P(, GamePointer,
                         ::testing::Values(Desktop{"Larger", 1920, 1080, "0,0", {1919, 1079}},
                                           Desktop{"Smaller", 800, 600, "0,0", {799, 599}},
                                           // 960 x 540 picture pixels, 1.5 screen pixels each
                                           Desktop{"NarrowedByExtras", 1920, 1080, "-180,-320", {1439, 809}},
                                           // 65896 and 66176 would wrap to 360 and 640 in 16 bits
                                           Desktop{"ExtrasPast16Bits", 800, 600, "65176,64896", {799, 599}}),
                         [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

}  // namespace
