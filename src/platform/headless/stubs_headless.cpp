// Placeholders until the headless back end lands; removed by it.
#include "backend.h"
#include "headless.h"
#include "run.h"

int RunProgram(void (*entry)()) {
  try {
    entry();
  } catch (const ProgramEnd&) {
  }
  return 0;
}

double backend::NowMs() { return 0; }
