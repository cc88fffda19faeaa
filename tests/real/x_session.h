// x_session.h -- running a program of the real back end under a virtual X
// display for the tests: the server, the program with its output, the X
// tools that send it input, screenshots, and the WAV files of the sound test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace xtest {

// True when Xvfb, xdotool and ImageMagick's import can be found.
bool HaveXTools();

// A fresh temporary folder (removed by RemoveFolder).
std::string MakeFolder();
void RemoveFolder(const std::string& folder);

// An Xvfb server on a display of its own choice; display -1 when it failed.
struct Server {
  int display = -1;
  pid_t pid = -1;
};
Server StartServer(int width, int height);
void StopServer(Server& server);

// A program in a working folder with DISPLAY set and OpenAL Soft writing
// everything it plays into wavPath, plus the "NAME=value" settings of env;
// stdout goes to a log file. The software renderer's thread count is the
// program's own choice unless env names one.
struct Program {
  pid_t pid = -1;
  std::string log;
  int status = -1;  // exit status once ended, -1 while running or killed
};
Program StartProgram(const Server& server, const std::string& path, const std::string& folder,
                     const std::string& wavPath, const std::vector<std::string>& env = {});
// The program's output lines so far.
std::vector<std::string> OutputLines(const Program& program);
// Waits until a line equal to line appears after the first skip lines.
bool WaitForLine(const Program& program, const std::string& line, double seconds, size_t skip = 0);
// Waits for the end; false (and the program killed) when it does not end in time.
bool WaitForExit(Program& program, double seconds);
// True while the program has not ended.
bool StillRunning(Program& program);
void Kill(Program& program);

// Runs an X tool command on the server's display; its standard output.
std::string RunTool(const Server& server, const std::string& command);
// Sends key events in one burst ("keydown a keyup a keydown b", key names as
// xdotool takes them): the server has them all at once, as when a busy
// program reads its events late. False when they could not be sent.
bool KeyBurst(const Server& server, const std::string& events);
// Gives the key with this keycode the keysyms named (unshifted, shifted),
// as another layout would; every client sees the new map.
bool MapKey(const Server& server, unsigned keycode, const std::vector<std::string>& keysyms);
// The window whose name starts with prefix, 0 when none.
unsigned long FindWindow(const Server& server, const std::string& prefix);
// Asks the window to close, as a window manager's close button does.
bool CloseWindow(const Server& server, unsigned long window);

// A window of one colour (0xRRGGBB) that another client maps over part of
// the screen, until Uncover closes that client.
struct Cover {
  void* display = nullptr;
};
Cover CoverScreen(const Server& server, int x, int y, int width, int height, uint32_t rgb);
void Uncover(Cover& cover);

// Threads of a running process whose names start with prefix.
int ThreadsNamed(pid_t pid, const std::string& prefix);

// The pointer on the screen, after the xdotool commands in moves (for
// example "mousemove_relative -- -3000 40"); x -1 when it could not be read.
struct Point {
  int x = -1;
  int y = -1;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Point& p);
Point PointerAfter(const Server& server, const std::string& moves = "");

// A window's pixels as 0xRRGGBB, from its top-left corner (cut at the screen's edge).
struct Shot {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(unsigned x, unsigned y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
bool TakeShot(const Server& server, unsigned long window, const std::string& folder, Shot& shot);

// A 16-bit stereo sine tone.
void WriteToneWav(const std::string& path, double seconds, int rate, double hz);
// Largest absolute sample of a 16-bit PCM WAV file, -1 when unreadable.
int WavPeak(const std::string& path);

}  // namespace xtest
