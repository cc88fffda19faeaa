// pacing.cpp -- frame pacing and waits on the back end's clock, with an event
// check every 9 ms, and the game's one random stream.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "backend.h"
#include "common/internal.h"
#include "pacing.h"
#include "steps.h"

namespace {

// Event checks run this often while a wait lasts.
constexpr double kTickMs = 9;
// A pass later than this restarts the frame schedule instead of catching up.
constexpr double kMaxLateMs = 32;

// The one frame schedule that every FrameLimit caller shares.
struct FrameSchedule {
  bool started = false;  // false until the first FrameLimit call
  double markMs = 0;     // when the current pass was due
};
FrameSchedule Frames;

using StreamState = std::array<uint64_t, 4>;

// Waits until untilMs in ticks of at most kTickMs, with an event check after
// each tick but the last, which is the caller's.
void WaitInTicks(double untilMs) {
  double now = backend::NowMs();
  if (!(now < untilMs)) return backend::WaitUntil(now);
  while (now < untilMs) {
    backend::WaitUntil(std::min(now + kTickMs, untilMs));
    now = backend::NowMs();
    if (now < untilMs) {
      EventCheck();
      now = backend::NowMs();
    }
  }
}

constexpr uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The stream's state for a seed (xoshiro256** seeded through SplitMix64, so
// never all zero).
constexpr StreamState StreamFor(double seed) {
  if (seed == 0) seed = 0;  // -0 seeds like 0
  uint64_t x = std::bit_cast<uint64_t>(seed);
  StreamState state{};
  for (uint64_t& word : state) word = SplitMix64(x);
  return state;
}

// The game's random stream; at program start as if seeded with 0.
StreamState RandomState = StreamFor(0);

uint64_t NextRandom() {
  StreamState& s = RandomState;
  uint64_t result = std::rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 45);
  return result;
}

}  // namespace

void FrameLimit(int passesPerSecond) {
  if (ErrorPending() || passesPerSecond < 1) return EventCheck();
  double now = backend::NowMs();
  if (!Frames.started) {
    Frames.started = true;
    Frames.markMs = now;
    backend::WaitUntil(now);
    return EventCheck();
  }
  double due = Frames.markMs + 1000.0 / passesPerSecond;
  WaitInTicks(due);
  now = backend::NowMs();
  Frames.markMs = now - due <= kMaxLateMs ? due : now;
  EventCheck();
}

void Delay(double seconds) {
  if (ErrorPending()) return EventCheck();
  double ms = seconds > 0 ? seconds * 1000.0 : 0;
  WaitInTicks(backend::NowMs() + ms);
  EventCheck();
}

double TimerSeconds() { return backend::SecondsSinceMidnight(); }

float RandomNumber() {
  // 24 bits: every value is exact in a float, the largest is 1 - 2^-24.
  return static_cast<float>(NextRandom() >> 40) * 0x1p-24f;
}

void SeedRandom(double seed) {
  if (ErrorPending()) return EventCheck();
  RandomState = StreamFor(seed);
  EventCheck();
}

void ResetPacing() {
  Frames = FrameSchedule{};
  RandomState = StreamFor(0);
}
