// numbers.h -- the game's number and text conventions: rounding, truth values,
// fixed-length text fields and bounds-checked tables.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <source_location>
#include <string>
#include <string_view>

// Where a run-time error was raised; platform calls take it as a defaulted last
// argument so that the error screen names the game's own line.
using SourcePos = std::source_location;

// A text value: bytes with a length and no terminator (glyphs of code page 437).
using ByteString = std::string;

// Comparisons and key tests answer -1 for true, 0 for false.
constexpr int16_t True = -1;
constexpr int16_t False = 0;
inline int16_t Truth(bool b) { return b ? True : False; }

// Conversion to a whole number rounds to nearest, ties to even (2.5 -> 2).
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

// The integer part floors (-0.5 -> -1).
inline double IntPart(double v) { return std::floor(v); }

// Stores into 16- and 32-bit fields: rounded, error 6 when out of range (then
// 0), raised as RaiseError does.
int16_t CInt16(double v, SourcePos pos = SourcePos::current());
int32_t CInt32(double v, SourcePos pos = SourcePos::current());

// Text compared by length and every byte: case and trailing blanks count.
inline bool StringsEqual(std::string_view a, std::string_view b) { return a == b; }
inline bool StringsDiffer(std::string_view a, std::string_view b) { return a != b; }

// First n bytes of a text (all of it when shorter).
inline std::string_view LeftText(std::string_view t, size_t n) { return t.substr(0, n < t.size() ? n : t.size()); }

// A fixed-length text field: an assigned text is padded with blanks or cut.
// Never assigned, it holds N zero bytes.
template <size_t N>
struct FixedString {
  char bytes[N] = {};

  FixedString() = default;
  FixedString(std::string_view s) { *this = s; }
  FixedString& operator=(std::string_view s) {
    size_t n = s.size() < N ? s.size() : N;
    std::memcpy(bytes, s.data(), n);
    std::memset(bytes + n, ' ', N - n);
    return *this;
  }
  std::string_view View() const { return {bytes, N}; }
  operator std::string_view() const { return View(); }
  bool operator==(std::string_view s) const { return View() == s; }
  // First four bytes, for the kind families "Boss", "Ship", "Expl".
  bool StartsWith(std::string_view prefix) const { return View().substr(0, prefix.size()) == prefix; }
};

// Error 9 for an index outside a table's bounds, raised as RaiseError does.
void RaiseIndexError(SourcePos pos);

// A game table with inclusive bounds Lo..Hi. Indexes are rounded (ties to
// even) and tested; outside the bounds error 9 is raised.
template <class T, int Lo, int Hi>
class BoundedArray {
 public:
  static constexpr int Low = Lo;
  static constexpr int High = Hi;

  T& operator()(int index, SourcePos pos = SourcePos::current()) {
    if (index < Lo || index > Hi) return OutOfBounds(pos);
    return items_[index - Lo];
  }
  T& operator()(double index, SourcePos pos = SourcePos::current()) {
    double r = RoundHalfEven(index);
    if (!(r >= Lo && r <= Hi)) return OutOfBounds(pos);
    return items_[static_cast<int>(r) - Lo];
  }
  const T& operator()(int index, SourcePos pos = SourcePos::current()) const {
    return const_cast<BoundedArray&>(*this)(index, pos);
  }
  const T& operator()(double index, SourcePos pos = SourcePos::current()) const {
    return const_cast<BoundedArray&>(*this)(index, pos);
  }
  T* begin() { return items_; }
  T* end() { return items_ + (Hi - Lo + 1); }

 private:
  T& OutOfBounds(SourcePos pos) {
    RaiseIndexError(pos);
    // Reached only while the error waits for an event check (before the
    // handler is armed, or inside it): the stray access gets a scratch value,
    // never a slot.
    static T scratch{};
    scratch = T{};
    return scratch;
  }
  T items_[Hi - Lo + 1]{};
};
