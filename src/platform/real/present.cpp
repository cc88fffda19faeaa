// present.cpp -- the window thread's OpenGL side: uploads the newest frame and
// draws it stretched over the window, with an open message box on top.
// Framebuffer objects, when the driver has them, compose picture and box at
// the picture's own size before the one scaled draw.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "backend.h"
#include "real.h"

namespace {

// The shown frame's texture and the size it holds; picture size 0 while
// nothing has been shown.
GLuint gFrameTexture = 0;
int gFrameTexW = 0;
int gFrameTexH = 0;
int gPictureW = 0;
int gPictureH = 0;
// The open box's texture and its place in picture pixels.
GLuint gBoxTexture = 0;
int gBoxTexW = 0;
int gBoxTexH = 0;
std::vector<uint32_t> gBoxPixels;
int gBoxW = 0;
int gBoxH = 0;
// Window size in pixels, from the reshape callback.
int gWindowW = 1;
int gWindowH = 1;
// What the last present showed, against which something new is told: a
// reshape since, and the box changes counted then.
bool gResizedSinceShown = true;
long gShownBoxChanges = 0;
// Chosen at start-up from what the driver reports.
bool gUseFbo = false;
bool gSeparateBlend = false;
// Where picture and box are composed on the framebuffer-object path.
GLuint gSceneFbo = 0;
GLuint gSceneTexture = 0;
int gSceneW = 0;
int gSceneH = 0;

// Rendering threads for Mesa's software renderer (llvmpipe), which starts
// one per core: for one picture stretched over the window 30 times a second
// most of their time went into handing the work around. One shows every
// picture at 1920 x 1080; a second only costs more.
constexpr char kSoftwareRendererThreads[] = "1";

// Window-thread figures; written here only.
std::atomic<long> gPresents{0};
std::atomic<long> gUploads{0};
std::atomic<double> gUploadDrawMs{0};
std::atomic<double> gFirstPresentMs{0};
std::atomic<double> gLastPresentMs{0};

void Add(std::atomic<double>& sum, double v) { sum.store(sum.load(std::memory_order_relaxed) + v, std::memory_order_relaxed); }

GLuint NewTexture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Pixels 0xAARRGGBB are bytes B, G, R, A in memory. The frame is stored
// without alpha, so the picture is always opaque; the box keeps its alpha.
void Upload(GLuint texture, const uint32_t* pixels, int w, int h, int& heldW, int& heldH, GLint format) {
  glBindTexture(GL_TEXTURE_2D, texture);
  if (w != heldW || h != heldH) {
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    heldW = w;
    heldH = h;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  }
}

// Maps picture pixels (origin top left) onto the current viewport.
void PictureProjection(int w, int h) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// A texture over a rectangle of picture pixels; flipT for textures that were
// rendered rather than uploaded (their first row is the bottom one).
void Quad(GLuint texture, float x0, float y0, float x1, float y1, bool flipT) {
  float t0 = flipT ? 1.0f : 0.0f;
  float t1 = flipT ? 0.0f : 1.0f;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, t0);
  glVertex2f(x0, y0);
  glTexCoord2f(1, t0);
  glVertex2f(x1, y0);
  glTexCoord2f(1, t1);
  glVertex2f(x1, y1);
  glTexCoord2f(0, t1);
  glVertex2f(x0, y1);
  glEnd();
}

// The picture (black when none) and the box over it, in picture pixels.
void DrawPicture(int pw, int ph, bool box, int bx, int by) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  PictureProjection(pw, ph);
  glDisable(GL_BLEND);
  if (gPictureW > 0) Quad(gFrameTexture, 0, 0, static_cast<float>(pw), static_cast<float>(ph), false);
  if (!box) return;
  glEnable(GL_BLEND);
  // On a composed scene keep its alpha at one; the window does not care.
  if (gSeparateBlend) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  Quad(gBoxTexture, static_cast<float>(bx), static_cast<float>(by), static_cast<float>(bx + gBoxW),
       static_cast<float>(by + gBoxH), false);
  glDisable(GL_BLEND);
}

// The scene target at the picture's size; false when the driver refuses it.
bool SceneTarget(int w, int h) {
  if (w == gSceneW && h == gSceneH) return true;
  if (!gSceneFbo) glGenFramebuffersEXT(1, &gSceneFbo);
  if (!gSceneTexture) gSceneTexture = NewTexture();
  glBindTexture(GL_TEXTURE_2D, gSceneTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, gSceneFbo);
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, gSceneTexture, 0);
  bool complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  if (!complete) {
    gUseFbo = false;
    return false;
  }
  gSceneW = w;
  gSceneH = h;
  return true;
}

}  // namespace

namespace real {

void HoldSoftwareRendererThreads() {
  // Mesa reads the count when the context is made, and which renderer it is
  // can only be asked of a context; but only the software rasterisers read
  // it, so it is set whatever the driver. A count the user set stands.
  setenv("LP_NUM_THREADS", kSoftwareRendererThreads, 0);
}

void InitPresentation() {
  if (glewInit() != GLEW_OK) {
    std::fprintf(stderr, "duskvoyager: OpenGL extensions could not be loaded\n");
  }
  gUseFbo = glewIsSupported("GL_EXT_framebuffer_object");
  gSeparateBlend = GLEW_VERSION_1_4 || GLEW_EXT_blend_func_separate;
  gFrameTexture = NewTexture();
  gBoxTexture = NewTexture();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

bool UsingFramebufferObjects() { return gUseFbo; }

void WindowResized(int width, int height) {
  gWindowW = width > 0 ? width : 1;
  gWindowH = height > 0 ? height : 1;
  gResizedSinceShown = true;
}

bool SomethingNewToShow() { return FrameWaiting() || gResizedSinceShown || BoxChanges() != gShownBoxChanges; }

int WindowWidth() { return gWindowW; }
int WindowHeight() { return gWindowH; }

void PictureSize(int& width, int& height) {
  width = gPictureW > 0 ? gPictureW : gWindowW;
  height = gPictureW > 0 ? gPictureH : gWindowH;
}

void DrawWindow() {
  double start = backend::NowMs();
  // Read before the box itself: a change after this is shown at the next tick.
  gShownBoxChanges = BoxChanges();
  gResizedSinceShown = false;
  if (const Frame* frame = TakeNewestFrame()) {
    if (frame->width > 0) {
      Upload(gFrameTexture, frame->pixels.data(), frame->width, frame->height, gFrameTexW, gFrameTexH, GL_RGB8);
      gUploads.fetch_add(1, std::memory_order_relaxed);
    }
    gPictureW = frame->width;
    gPictureH = frame->height;
  }
  int pw = 0, ph = 0;
  PictureSize(pw, ph);
  int bx = 0, by = 0, bw = 0, bh = 0;
  bool changed = false;
  bool box = BoxOverlay(pw, ph, gBoxPixels, bw, bh, bx, by, changed);
  if (box && changed) {
    Upload(gBoxTexture, gBoxPixels.data(), bw, bh, gBoxTexW, gBoxTexH, GL_RGBA8);
    gBoxW = bw;
    gBoxH = bh;
  }
  if (box && gUseFbo && SceneTarget(pw, ph)) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, gSceneFbo);
    glViewport(0, 0, pw, ph);
    DrawPicture(pw, ph, true, bx, by);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glViewport(0, 0, gWindowW, gWindowH);
    PictureProjection(pw, ph);
    Quad(gSceneTexture, 0, 0, static_cast<float>(pw), static_cast<float>(ph), true);
  } else {
    glViewport(0, 0, gWindowW, gWindowH);
    DrawPicture(pw, ph, box, bx, by);
  }
  glutSwapBuffers();
  double end = backend::NowMs();
  if (gPresents.fetch_add(1, std::memory_order_relaxed) == 0) gFirstPresentMs.store(start, std::memory_order_relaxed);
  gLastPresentMs.store(end, std::memory_order_relaxed);
  Add(gUploadDrawMs, end - start);
}

PresentStats CurrentPresentStats() {
  PresentStats stats;
  ProgramPresentStats(stats);
  stats.presents = gPresents.load(std::memory_order_relaxed);
  stats.uploads = gUploads.load(std::memory_order_relaxed);
  stats.uploadDrawMs = gUploadDrawMs.load(std::memory_order_relaxed);
  stats.firstPresentMs = gFirstPresentMs.load(std::memory_order_relaxed);
  stats.lastPresentMs = gLastPresentMs.load(std::memory_order_relaxed);
  return stats;
}

}  // namespace real
