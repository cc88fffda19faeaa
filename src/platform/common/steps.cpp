// steps.cpp -- the event check that ends every platform operation and every
// wait tick, and the two ways the program ends.
#include "backend.h"
#include "common/internal.h"
#include "files.h"
#include "steps.h"
#include "text.h"

namespace {

// Depth of HoldEventChecks scopes; while above 0 event checks do nothing.
int HeldChecks = 0;

}  // namespace

HoldEventChecks::HoldEventChecks() { ++HeldChecks; }
HoldEventChecks::~HoldEventChecks() { --HeldChecks; }

void EventCheck() {
  if (HeldChecks > 0) return;
  backend::Poll();
  if (ErrorPending()) return DispatchPendingError();
  RunDueTimers();
  if (ErrorPending()) DispatchPendingError();
}

void EndProgram() {
  // A pending error is dispatched first, as by any operation.
  if (ErrorPending()) EventCheck();
  {
    // No handler runs while the program ends.
    HoldEventChecks hold;
    CloseFile();
    if (FindImage(DestImage()) && TextRows() > 0) {
      SetTextCursor(TextRows(), 1);
      PrintText("Press any key to continue", false);
    }
  }
  backend::DropKeyPresses();
  while (!backend::KeyPressedSinceDrop()) {
    backend::WaitUntil(backend::NowMs() + 9);
    backend::Poll();
  }
  throw ProgramEnd{ProgramEnd::Reason::EndProgram};
}

void ExitProgram() { throw ProgramEnd{ProgramEnd::Reason::ExitProgram}; }
