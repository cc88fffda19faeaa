// fresh_start.h -- the whole program back to the state it starts in, so that
// the tests and benchmarks of one program can run one after another in it.
#pragma once

// The headless platform at program start (no images, timers, files, sounds,
// errors, input script, time limit or boxes; clock at 0; the current folder
// as working folder), and every global of the game zero, as a new process
// finds them. A global added to the game belongs here too.
void FreshStart();

// A fresh program while it lives, and again when it goes: what a benchmark
// holds, so that the next one finds the program as it would alone.
class FreshProgram {
 public:
  FreshProgram() { FreshStart(); }
  ~FreshProgram() { FreshStart(); }
  FreshProgram(const FreshProgram&) = delete;
  FreshProgram& operator=(const FreshProgram&) = delete;
};
