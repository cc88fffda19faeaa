// window.cpp -- the window and the image it presents.
#include "backend.h"
#include "common/internal.h"
#include "steps.h"
#include "window.h"

namespace {

// The image SetScreen named last; 0 until then.
ImageHandle Displayed = 0;

}  // namespace

void SetWindowTitle(std::string_view title) {
  if (ErrorPending()) return EventCheck();
  backend::SetWindowTitle(title);
  EventCheck();
}

void SetFullScreen(FullScreenMode mode) {
  if (ErrorPending()) return EventCheck();
  backend::SetFullScreen(mode == FullScreenMode::Stretched);
  EventCheck();
}

void HideMouseCursor() {
  // Without arguments a pending error is an earlier step's: dispatched first.
  if (ErrorPending()) EventCheck();
  backend::HideMouseCursor();
  EventCheck();
}

void SetScreen(ImageHandle image, SourcePos pos) {
  if (ErrorPending()) return EventCheck();
  // The legacy screen is the only screen page; FindImage makes it on first use.
  Image* shown = image < 0 || image == kLegacyScreen ? FindImage(image) : nullptr;
  if (!shown) {
    RaiseOperationError(image < 0 ? 258 : 5, pos);
    return EventCheck();
  }
  bool legacy = image == kLegacyScreen;
  if (legacy) {
    // Switching to the legacy screen puts its cursor home.
    shown->row = 1;
    shown->column = 1;
    shown->wrapPending = false;
  }
  {
    HoldEventChecks hold;
    SetDestImage(image, pos);
    SetSourceImage(image, pos);
  }
  Displayed = image;
  backend::ShowImage(image, legacy);
  EventCheck();
}

ImageHandle DisplayedImage() { return Displayed; }

void ResetWindow() { Displayed = 0; }
