// numbers.cpp -- stores from floating values into the game's integer fields,
// and the index error of its tables.
#include "numbers.h"

#include "steps.h"

namespace {

// Rounded to nearest (ties to even) and tested against [lo, hi]; error 6 and 0
// outside, NaN included.
double RoundedInRange(double v, double lo, double hi, SourcePos pos) {
  double r = RoundHalfEven(v);
  if (r >= lo && r <= hi) return r;
  RaiseError(6, pos);
  return 0;
}

}  // namespace

int16_t CInt16(double v, SourcePos pos) { return static_cast<int16_t>(RoundedInRange(v, -32768.0, 32767.0, pos)); }

int32_t CInt32(double v, SourcePos pos) {
  return static_cast<int32_t>(RoundedInRange(v, -2147483648.0, 2147483647.0, pos));
}

void RaiseIndexError(SourcePos pos) { RaiseError(9, pos); }
