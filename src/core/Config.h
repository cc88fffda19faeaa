// Config.h -- reading "Duskvoyager.inf", the configuration read once at start-up.
#pragma once

// The eight fields into Game, Player1.Stage, ClipExtraH and ClipExtraW. Runs
// before the error handler is armed, so every failure shows the platform's
// unhandled-error box.
void ReadConfiguration();
