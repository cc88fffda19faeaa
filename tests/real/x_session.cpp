// x_session.cpp -- processes, X tools and files for the real back end's tests.
#include "x_session.h"

#include <fcntl.h>
#include <lodepng.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>

// Starts an Xvfb server and a program under it as child processes, then drives and observes them
// through shell tools, short Xlib connections and files. StartServer comes first, because the
// display number it reads back goes into the program's environment and into each tool command or X
// connection. The program's output goes to a log file that is read again on each poll, so waiting
// needs no pipe or reader thread. A pid above 0 in Server or Program marks a child not yet reaped;
// the functions that reap it reset the pid, so a later call does not wait on it or signal it
// again. The WAV functions at the end stand apart and use neither process.
extern char** environ;

namespace xtest {
namespace {

using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Writes the lowest bytes of v, least significant first, as WAV fields need: v 0x1234 with bytes 2
// gives 34 12.
void PutLe(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool HaveXTools() { return OnPath("Xvfb") && OnPath("xdotool") && OnPath("import"); }

// mkdtemp replaces the X's in place, so the name must be a writable array. A failure gives "",
// which RemoveFolder ignores.
std::string MakeFolder() {
  char name[] = "/tmp/dusk-real-XXXXXX";
  return mkdtemp(name) ? name : "";
}

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

// Blocks until the server reports its display or ends. On failure both fields are back at -1.
Server StartServer(int width, int height) {
  Server server;
  int fds[2];
  if (pipe(fds) != 0) return server;
  std::string fd = std::to_string(fds[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // -noreset keeps the server from resetting when its last client leaves, so that a key map set
    // over MapKey's short connection is not lost that way.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and the stdio buffers copied
    // from the test process.
    _exit(127);
  }
  // The parent's write end must be closed before reading: otherwise a server that dies early would
  // never give end of file and the read below would hang.
  close(fds[1]);
  server.pid = pid;
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    // No digits came, so the child failed or ended; this reaps it and resets the fields.
    StopServer(server);
    return server;
  }
  server.display = std::stoi(number);
  return server;
}

void StopServer(Server& server) {
  if (server.pid > 0) {
    kill(server.pid, SIGTERM);
    // Reaps the child, so that no zombie stays and the server is gone on return.
    waitpid(server.pid, nullptr, 0);
  }
  server = Server{};
}

// The child changes into folder before it opens its logs and runs path, so folder and path should
// be absolute. Failure to start is not reported here: the child exits with 127, which WaitForExit
// or StillRunning stores in status.
Program StartProgram(const Server& server, const std::string& path, const std::string& folder,
                     const std::string& wavPath, const std::vector<std::string>& extraEnv) {
  Program program;
  program.log = folder + "/output.log";
  std::string conf = folder + "/alsoft.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program can read it.
  std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile=" << wavPath << "\n";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    // Inherited values of these names are dropped so that those added below do not become second
    // entries. LP_NUM_THREADS is not added again; only extraEnv can set it.
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "ALSOFT_CONF=", 12) != 0 &&
        std::strncmp(*e, "TSAN_OPTIONS=", 13) != 0 && std::strncmp(*e, "LP_NUM_THREADS=", 15) != 0)
      env.emplace_back(*e);
  }
  // The OpenGL driver leaves allocations behind at exit in a module unloaded
  // by then, so leak reports could not be told from the program's own; the
  // rest of AddressSanitizer stays on.
  for (std::string& e : env)
    if (e.rfind("ASAN_OPTIONS=", 0) == 0) e += ":detect_leaks=0";
  env.push_back("DISPLAY=:" + std::to_string(server.display));
  env.push_back("ALSOFT_CONF=" + conf);
  env.push_back("TSAN_OPTIONS=suppressions=" TSAN_SUPPRESSIONS);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  // envp points into the strings of env, so env must not change from here on. Everything is built
  // before fork, which leaves the child only system calls to make.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string errLog = folder + "/errors.log";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int out = open(program.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    execle(path.c_str(), path.c_str(), static_cast<char*>(nullptr), envp.data());
    _exit(127);
  }
  program.pid = pid;
  return program;
}

std::vector<std::string> OutputLines(const Program& program) {
  std::vector<std::string> lines;
  std::ifstream in(program.log);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Compares whole lines and checks at least once, even with seconds 0. To wait for a repeated line,
// pass the number of lines already seen as skip.
bool WaitForLine(const Program& program, const std::string& line, double seconds, size_t skip) {
  auto start = Clock::now();
  do {
    std::vector<std::string> lines = OutputLines(program);
    for (size_t i = skip; i < lines.size(); ++i)
      if (lines[i] == line) return true;
    Sleep(20);
  } while (Since(start) < seconds);
  return false;
}

// A program already reaped has pid -1 and gives true at once, with the status stored earlier.
// After a timeout the status stays -1.
bool WaitForExit(Program& program, double seconds) {
  auto start = Clock::now();
  while (program.pid > 0) {
    int status = 0;
    pid_t done = waitpid(program.pid, &status, WNOHANG);
    if (done == program.pid) {
      // A death by signal is stored as 128 plus its number, as shells do: SIGSEGV, 11, gives 139.
      program.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      program.pid = -1;
      return true;
    }
    if (Since(start) > seconds) {
      Kill(program);
      return false;
    }
    Sleep(20);
  }
  return true;
}

// Not a mere query: when the program has ended, this reaps it and stores its status, as
// WaitForExit would.
bool StillRunning(Program& program) {
  if (program.pid <= 0) return false;
  int status = 0;
  if (waitpid(program.pid, &status, WNOHANG) != program.pid) return true;
  program.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  program.pid = -1;
  return false;
}

void Kill(Program& program) {
  if (program.pid <= 0) return;
  kill(program.pid, SIGKILL);
  waitpid(program.pid, nullptr, 0);
  program.pid = -1;
}

// The command goes through the shell, so the caller does any quoting. The exit code is dropped; a
// tool that fails without output gives "".
std::string RunTool(const Server& server, const std::string& command) {
  std::string full = "DISPLAY=:" + std::to_string(server.display) + " " + command + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(full.c_str(), "r")) {
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

bool KeyBurst(const Server& server, const std::string& events) {
  std::string sent = RunTool(server, KEY_BURST " " + events);
  // The helper must print "sent " and a count; empty output and a count of 0 both mean failure.
  return sent.rfind("sent ", 0) == 0 && sent != "sent 0\n";
}

bool MapKey(const Server& server, unsigned keycode, const std::vector<std::string>& keysyms) {
  Display* display = XOpenDisplay((":" + std::to_string(server.display)).c_str());
  if (!display) return false;
  std::vector<KeySym> syms;
  for (const std::string& name : keysyms) syms.push_back(XStringToKeysym(name.c_str()));
  // XStringToKeysym gives NoSymbol for an unknown name. One such name leaves the whole mapping
  // unchanged and makes the result false.
  bool named = std::find(syms.begin(), syms.end(), static_cast<KeySym>(NoSymbol)) == syms.end();
  if (named) XChangeKeyboardMapping(display, static_cast<int>(keycode), static_cast<int>(syms.size()), syms.data(), 1);
  XSync(display, False);
  XCloseDisplay(display);
  return named;
}

unsigned long FindWindow(const Server& server, const std::string& prefix) {
  // The prefix is part of a regular expression, so its special characters count as such. The first
  // id printed is taken; with no output id stays 0.
  std::istringstream ids(RunTool(server, "xdotool search --name '^" + prefix + "'"));
  unsigned long id = 0;
  ids >> id;
  return id;
}

// True means that the request was sent, not that the window has closed; the program still has to
// handle it.
bool CloseWindow(const Server& server, unsigned long window) {
  Display* display = XOpenDisplay((":" + std::to_string(server.display)).c_str());
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", 0);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", 0));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // XCloseDisplay then flushes it out.
  XSendEvent(display, window, 0, NoEventMask, &event);
  XCloseDisplay(display);
  return true;
}

Cover CoverScreen(const Server& server, int x, int y, int width, int height, uint32_t rgb) {
  Cover cover;
  Display* display = XOpenDisplay((":" + std::to_string(server.display)).c_str());
  if (!display) return cover;
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, 0, rgb);
  XMapRaised(display, window);
  // Waits until the server has handled the requests, so the window exists and its mapping was
  // asked for before the caller goes on.
  XSync(display, 0);
  cover.display = display;
  return cover;
}

void Uncover(Cover& cover) {
  // The server destroys the client's window with its connection.
  if (cover.display) XCloseDisplay(static_cast<Display*>(cover.display));
  cover.display = nullptr;
}

// The kernel cuts thread names to 15 characters, so a longer prefix never matches. If the process
// is gone, the error code makes the loop empty and the count 0.
int ThreadsNamed(pid_t pid, const std::string& prefix) {
  int count = 0;
  std::error_code failed;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", failed)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name.rfind(prefix, 0) == 0;
  }
  return count;
}

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

Point PointerAfter(const Server& server, const std::string& moves) {
  // The moves and the query run in one xdotool call, so the position is read after them. Empty
  // moves only read the pointer.
  std::istringstream lines(RunTool(server, "xdotool " + moves + " getmouselocation --shell"));
  Point p;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("X=", 0) == 0) p.x = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) p.y = std::stoi(line.substr(2));
  }
  return p;
}

bool TakeShot(const Server& server, unsigned long window, const std::string& folder, Shot& shot) {
  std::string file = folder + "/shot.png";
  // Without this, a failed import would leave the previous picture to be decoded as the new one.
  std::remove(file.c_str());
  RunTool(server, "import -window " + std::to_string(window) + " " + file);
  std::vector<unsigned char> rgba;
  if (lodepng::decode(rgba, shot.width, shot.height, file) != 0) return false;
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height);
  for (size_t i = 0; i < shot.rgb.size(); ++i)
    shot.rgb[i] = static_cast<uint32_t>(rgba[4 * i]) << 16 | static_cast<uint32_t>(rgba[4 * i + 1]) << 8 |
                  rgba[4 * i + 2];
  return true;
}

void WriteToneWav(const std::string& path, double seconds, int rate, double hz) {
  uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // A frame is two channels of 2 bytes, and 36 counts the header bytes after this field. One
  // second at 44100 gives 176400 data bytes and 176436 here.
  PutLe(out, 36 + frames * 4, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 2, 2);  // stereo
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate) * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, frames * 4, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate));
    PutLe(out, static_cast<uint16_t>(v), 2);
    PutLe(out, static_cast<uint16_t>(v), 2);
  }
}

// Walks the chunks until "data". The "fmt " chunk must come first, since bits stays 0 without it
// and gives -1. A data chunk without samples gives 0, not -1.
int WavPeak(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return -1;
  size_t at = 12;
  int bits = 0;
  while (at + 8 <= bytes.size()) {
    uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | static_cast<uint32_t>(bytes[at + 7]) << 24;
    // Bits per sample lie 14 bytes into the chunk's content, after its 8-byte header, hence offset
    // 22.
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 8 + 16 <= bytes.size()) bits = bytes[at + 22] | bytes[at + 23] << 8;
    if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (bits != 16) return -1;
      // The writer may not have fixed up the size: read what is there.
      size_t end = std::min(bytes.size(), at + 8 + static_cast<size_t>(size));
      if (size == 0 || size == 0xFFFFFFFF) end = bytes.size();
      int peak = 0;
      for (size_t i = at + 8; i + 1 < end; i += 2) {
        // The cast restores the sign: bytes FF FF become -1. As an int, -32768 has the absolute
        // value 32768 without overflow.
        int v = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
        peak = std::max(peak, std::abs(v));
      }
      return peak;
    }
    // Chunks are padded to an even length: size 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return -1;
}

}  // namespace xtest
