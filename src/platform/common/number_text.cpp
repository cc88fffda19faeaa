// number_text.cpp -- the number texts: a leading blank or minus, the digits,
// one trailing blank. Singles show up to 7 significant digits, with no 0
// before the point, and switch to E notation when a plain form would need
// more than 7 digits (" 1E+07 ", " 1.234568E-08 ").
#include <cmath>
#include <cstdio>
#include <string>

#include "platform.h"

namespace {

std::string Signed(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  return (v < 0 ? "-" : " ") + digits + " ";
}

}  // namespace

std::string FormatInt16(int16_t v) { return Signed(v); }
std::string FormatInt32(int32_t v) { return Signed(v); }
std::string FormatUInt32(uint32_t v) { return " " + std::to_string(v) + " "; }

std::string FormatSingle(float v) {
  std::string sign = std::signbit(v) && v != 0 ? "-" : " ";
  if (std::isnan(v)) return " NaN ";
  if (std::isinf(v)) return sign + "Inf ";
  if (v == 0) return " 0 ";
  // Seven significant digits, correctly rounded from the single's exact value:
  // "d.dddddde+x".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(v)));
  std::string digits{buf[0]};
  digits += std::string(buf + 2, buf + 8);
  int exponent = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int n = static_cast<int>(digits.size());

  std::string body;
  if (exponent >= 0 && exponent < 7) {
    // Whole digits, then the fraction when there is one.
    if (n <= exponent + 1) {
      body = digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
    } else {
      body = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
  } else if (exponent < 0 && -exponent - 1 + n <= 7) {
    // Zeros after the point count towards the seven digits.
    body = "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    body = digits.substr(0, 1);
    if (n > 1) body += "." + digits.substr(1);
    std::string e = std::to_string(std::abs(exponent));
    body += (exponent < 0 ? "E-" : "E+") + std::string(e.size() < 2 ? 1 : 0, '0') + e;
  }
  return sign + body + " ";
}
