// Timers.cpp -- the four timers of play and their handlers.
//
// The numbers are allocated once and rebound for every new game: rebinding
// drops a held event and restarts the period, which is all a fresh timer
// would give, and the count of timers stays four however many games are played.
#include "core/Records.h"
#include "core/Misc.h"
#include "sprites/Sprite.h"

void SetupTimers() {
  if (SpawnTimer == 0) {
    SpawnTimer = AllocTimer();
    RespawnTimer = AllocTimer();
    FireTimer = AllocTimer();
    TitleTimer = AllocTimer();
  }
  SetTimerHandler(SpawnTimer, 1, StageTick);
  SetTimerHandler(RespawnTimer, 5, Respawn);
  SetTimerHandler(FireTimer, 0.1, PlayerFireTimer);
  SetTimerHandler(TitleTimer, 2, TitleFireTimer);
  // A rebound timer keeps its state; every game starts with all four off.
  SetTimerState(SpawnTimer, TimerState::Off);
  SetTimerState(RespawnTimer, TimerState::Off);
  SetTimerState(FireTimer, TimerState::Off);
  SetTimerState(TitleTimer, TimerState::Off);
}
