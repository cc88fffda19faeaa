// pacing.h -- frame pacing, waits, the clock and the game's random numbers.
#pragma once

// Paces a loop to n passes per second. All callers share one schedule: the
// first call returns at once; later ones wait until 1000/n ms past the
// scheduled time, then advance it one period if at most 32 ms late, else
// restart it at now. Runs the event check every 9 ms while waiting.
void FrameLimit(int passesPerSecond);

// Waits the given seconds, running the event check every 9 ms.
void Delay(double seconds);

// Seconds since midnight (local time of the clock the back end runs on).
double TimerSeconds();

// Uniform in [0, 1) from the game's one random stream.
float RandomNumber();
// Restarts the random stream from a seed; the same seed gives the same game.
void SeedRandom(double seed);
