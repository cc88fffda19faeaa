// fields.cpp -- the field reader of text files: fields separated by commas or
// line ends (CR, LF or CR LF), read from a file's bytes in memory.
#include <charconv>
#include <limits>
#include <string>

#include "common/internal.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsSeparator(uint8_t c) { return c == ',' || c == '\r' || c == '\n'; }

void SkipBlanks(std::span<const uint8_t> data, size_t& pos) {
  while (pos < data.size() && IsBlank(data[pos])) ++pos;
}

// Steps over the separator at pos, if any; CR LF is one line end.
void TakeSeparator(std::span<const uint8_t> data, size_t& pos) {
  if (pos >= data.size()) return;
  uint8_t c = data[pos];
  if (!IsSeparator(c)) return;
  ++pos;
  if (c == '\r' && pos < data.size() && data[pos] == '\n') ++pos;
}

void SkipToSeparator(std::span<const uint8_t> data, size_t& pos) {
  while (pos < data.size() && !IsSeparator(data[pos])) ++pos;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Appends the run of digits at text[i] to out; true when there was one.
bool TakeDigits(std::string_view text, size_t& i, std::string& out) {
  size_t start = i;
  while (i < text.size() && IsDigitChar(text[i])) out += text[i++];
  return i > start;
}

// The leading decimal number of text ([sign] digits [. digits] [E|D [sign]
// digits]), 0 when it does not begin with one, infinite beyond double range.
double LeadingNumber(std::string_view text) {
  std::string number;  // normalised for from_chars: no sign, 'e' for the exponent
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool digits = TakeDigits(text, i, number);
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    digits = TakeDigits(text, i, number) || digits;
  }
  if (!digits) return 0;
  bool negativeExponent = false;
  if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
    size_t j = i + 1;
    bool minus = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) minus = text[j++] == '-';
    std::string exponent;
    if (TakeDigits(text, j, exponent)) {
      number += minus ? "e-" : "e";
      number += exponent;
      negativeExponent = minus;
    }
  }
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
    value = negativeExponent ? 0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace

bool ReadTextField(std::span<const uint8_t> data, size_t& pos, ByteString& field) {
  SkipBlanks(data, pos);
  if (pos >= data.size()) return false;
  const char* bytes = reinterpret_cast<const char*>(data.data());
  if (data[pos] == '"') {
    // Quoted: everything up to the closing quote, commas and line ends included.
    size_t start = ++pos;
    while (pos < data.size() && data[pos] != '"') ++pos;
    field.assign(bytes + start, pos - start);
    if (pos < data.size()) ++pos;
    SkipToSeparator(data, pos);
  } else {
    size_t start = pos;
    SkipToSeparator(data, pos);
    size_t end = pos;
    while (end > start && IsBlank(data[end - 1])) --end;
    field.assign(bytes + start, end - start);
  }
  TakeSeparator(data, pos);
  return true;
}

bool ReadNumberField(std::span<const uint8_t> data, size_t& pos, double& value) {
  // The same field as a text read: "1280 px" is 1280, and "1280 720" one field.
  ByteString field;
  if (!ReadTextField(data, pos, field)) return false;
  value = LeadingNumber(field);
  return true;
}
