// Misc.h -- the timers, stage scripts, the stage tick and the player's life
// cycle.
#pragma once

// Four new timers, bound to their handlers and off.
void SetupTimers();

// Thrown by the end screen once the next game is prepared. MainProgram catches
// it around GameLoop and starts the loop again, so a new game replaces the
// finished one instead of running nested inside it (and inside whatever timer
// handler reached the end screen).
struct NewGame {};

// Opens the current stage's script, starts its music, shows "Get Ready!" and
// switches the stage tick on.
void LoadStage();
// Reads the script's music field and starts the level track.
void StartStageMusic();
// SpawnTimer's handler: the next script field, its keyword or its spawns.
void StageTick();
// 1 while any slot from 21 up is active, else 0.
float EnemiesRemain();

// The player record's start values (Frame, Stage, StageState and Lives kept).
void ResetPlayer();
// The ship's death: stage and fire timers off, respawn timer on.
void PlayerDown();
// RespawnTimer's handler: one ship from the reserve, or the end screen.
void Respawn();
