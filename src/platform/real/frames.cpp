// frames.cpp -- hands the displayed image from the program thread to the
// window thread through three frame buffers, so that neither ever waits for
// the other and the window always shows a whole, recent picture.
#include <cstring>

#include "backend.h"
#include "common/internal.h"
#include "real.h"
#include "steps.h"

namespace {

// The three buffers. At any moment one belongs to the program thread (being
// filled), one to the window thread (being shown) and one is handed over.
real::Frame gFrames[3];
// Index of the buffer the program thread fills next; program thread only.
int gBack = 0;
// Index of the handed-over buffer, plus kFresh while the window thread has
// not taken it. The exchanges on it are the only contact between the threads.
std::atomic<int> gMiddle{1};
constexpr int kFresh = 4;
// Index of the buffer the window thread shows; window thread only.
int gFront = 2;

// The image SetScreen named last; program thread only.
ImageHandle gShown = 0;
bool gAnyShown = false;
// When the program thread last published; publishing more often than the
// window presents would only cost the game time. And when it last looked at
// the picture, published or not: between the game's steps it looks no more
// often than it would publish.
double gLastPublishMs = -1e9;
double gLastLookMs = -1e9;
constexpr double kWaitPublishMs = 15.0;
constexpr double kPollPublishMs = 33.0;

// The image last handed over as it was then (its pixels before any palette
// lookup); program thread only. A picture that has not changed since is no
// new frame: the window would only draw it again.
struct Published {
  bool any = false;
  int width = 0;
  int height = 0;
  bool legacy = false;
  std::vector<Color> pixels;
};
Published gPublished;

// Figures for the presentation report; written by the program thread only.
std::atomic<long> gPublishes{0};
std::atomic<double> gPublishMs{0};
std::atomic<long> gPollPublishes{0};
std::atomic<double> gPollPublishMs{0};

template <class T>
void Add(std::atomic<T>& sum, T v) {
  sum.store(sum.load(std::memory_order_relaxed) + v, std::memory_order_relaxed);
}

// The standard 16-colour VGA palette of the legacy screen.
constexpr uint32_t kVgaPalette[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

// True when image (nullptr: none) shows what was handed over last; else
// remembers it as the one handed over now.
bool SameAsPublished(const Image* image) {
  Published& p = gPublished;
  if (!image) {
    bool same = p.any && p.width == 0;
    p.any = true;
    p.width = p.height = 0;
    return same;
  }
  bool same = p.any && p.width == image->width && p.height == image->height && p.legacy == image->legacy &&
              p.pixels == image->pixels;
  if (same) return true;
  p.any = true;
  p.width = image->width;
  p.height = image->height;
  p.legacy = image->legacy;
  p.pixels = image->pixels;
  return false;
}

void CopyImage(const Image& image, real::Frame& frame) {
  frame.width = image.width;
  frame.height = image.height;
  size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  if (image.pixels.size() < count) {  // never expected; show nothing rather than read past the end
    frame.width = frame.height = 0;
    return;
  }
  frame.pixels.resize(count);
  if (image.legacy) {
    // Palette indexes become their colours; pixels already stored as opaque
    // colours stay as they are.
    for (size_t i = 0; i < count; ++i) {
      Color p = image.pixels[i];
      frame.pixels[i] = p < 16 ? kVgaPalette[p] : p;
    }
  } else {
    std::memcpy(frame.pixels.data(), image.pixels.data(), count * sizeof(uint32_t));
  }
}

}  // namespace

namespace real {

void PublishFrame(Publish when) {
  double start = backend::NowMs();
  if (when == Publish::AtWait && start - gLastPublishMs < kWaitPublishMs) return;
  if (when == Publish::AtPoll && start - gLastLookMs < kPollPublishMs) return;
  gLastLookMs = start;
  const Image* image = gAnyShown ? FindImage(gShown) : nullptr;
  // Not handed over: at a wait the gap to the next picture counts from the
  // last one that was.
  if (SameAsPublished(image)) return;
  gLastPublishMs = start;
  Frame& frame = gFrames[gBack];
  if (image) {
    CopyImage(*image, frame);
  } else {
    frame.width = frame.height = 0;
  }
  // Release: the copy above is complete before the window thread can take it.
  gBack = gMiddle.exchange(gBack | kFresh, std::memory_order_acq_rel) & 3;
  double spent = backend::NowMs() - start;
  Add(gPublishes, 1L);
  Add(gPublishMs, spent);
  if (when == Publish::AtPoll) {
    Add(gPollPublishes, 1L);
    Add(gPollPublishMs, spent);
  }
}

bool FrameWaiting() { return gMiddle.load(std::memory_order_relaxed) & kFresh; }

const Frame* TakeNewestFrame() {
  if (!(gMiddle.load(std::memory_order_relaxed) & kFresh)) return nullptr;
  // Acquire: sees everything the program thread wrote before handing it over.
  gFront = gMiddle.exchange(gFront, std::memory_order_acq_rel) & 3;
  return &gFrames[gFront];
}

void ProgramPresentStats(PresentStats& stats) {
  stats.publishes = gPublishes.load(std::memory_order_relaxed);
  stats.publishMs = gPublishMs.load(std::memory_order_relaxed);
  stats.pollPublishes = gPollPublishes.load(std::memory_order_relaxed);
  stats.pollPublishMs = gPollPublishMs.load(std::memory_order_relaxed);
}

}  // namespace real

namespace backend {

void Poll() {
  if (real::gWindowGone.load(std::memory_order_acquire)) throw ProgramEnd{ProgramEnd::Reason::WindowClosed};
  real::PublishFrame(real::Publish::AtPoll);
}

void ShowImage(ImageHandle image, bool legacyScreen) {
  gShown = image;
  gAnyShown = true;
  int width = 0, height = 0;
  if (legacyScreen) {
    width = 640;
    height = 480;
  } else if (const Image* shown = FindImage(image)) {
    width = shown->width;
    height = shown->height;
  }
  real::SetShownPictureSize(width, height);
  if (width > 0) real::RequestWindowSize(width, height);
  real::PublishFrame(real::Publish::Now);
}

}  // namespace backend
