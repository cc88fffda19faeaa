// key_burst.cpp -- sends key events to the X display in one burst, for the
// tests: "key_burst keydown w keyup w keydown Return" fakes each event with
// XTest at no delay and flushes once, so they reach the server, and the
// program's window, together (xdotool flushes after each). Keys are X keysym
// names, or "keycode:N" for a key by its number (keysyms that two keys type,
// such as less, name only one of them). Prints "sent <count>" once the server
// has them all.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

struct KeyEvent {
  unsigned keycode;
  bool press;
};

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "key_burst: cannot open the display\n");
    return 1;
  }
  int eventBase, errorBase, major, minor;
  if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "key_burst: the server has no XTest\n");
    return 1;
  }
  // Every argument checked before the first event goes out: half a burst
  // would leave keys held.
  std::vector<KeyEvent> events;
  for (int i = 1; i < argc; i += 2) {
    bool press = std::strcmp(argv[i], "keydown") == 0;
    if ((!press && std::strcmp(argv[i], "keyup") != 0) || i + 1 >= argc) {
      std::fprintf(stderr, "key_burst: expected keydown|keyup <keysym>, got '%s'\n", argv[i]);
      return 2;
    }
    const char* key = argv[i + 1];
    unsigned keycode = 0;
    if (std::strncmp(key, "keycode:", 8) == 0) {
      keycode = static_cast<unsigned>(std::atoi(key + 8));
    } else if (KeySym sym = XStringToKeysym(key); sym != NoSymbol) {
      keycode = XKeysymToKeycode(display, sym);
    }
    if (keycode == 0) {
      std::fprintf(stderr, "key_burst: no key for '%s'\n", argv[i + 1]);
      return 2;
    }
    events.push_back({keycode, press});
  }
  for (const KeyEvent& e : events) XTestFakeKeyEvent(display, e.keycode, e.press, 0);
  XSync(display, False);
  std::printf("sent %zu\n", events.size());
  XCloseDisplay(display);
  return 0;
}
