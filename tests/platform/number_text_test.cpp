// The number texts: sign blank, digits, trailing blank; singles switch to E
// notation where a plain form would need more than seven digits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform.h"

TEST(NumberText, IntegersHaveASignPlaceAndATrailingBlank) {
  EXPECT_EQ(FormatInt16(0), " 0 ");
  EXPECT_EQ(FormatInt16(5), " 5 ");
  EXPECT_EQ(FormatInt16(-3), "-3 ");
  EXPECT_EQ(FormatInt16(INT16_MAX), " 32767 ");
  EXPECT_EQ(FormatInt16(INT16_MIN), "-32768 ");
  EXPECT_EQ(FormatInt32(INT32_MIN), "-2147483648 ");
  EXPECT_EQ(FormatInt32(INT32_MAX), " 2147483647 ");
  EXPECT_EQ(FormatUInt32(0), " 0 ");
  EXPECT_EQ(FormatUInt32(UINT32_MAX), " 4294967295 ");
}

TEST(NumberText, SinglesShowSevenSignificantDigits) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1.0f, " 1 "},
      {-1.0f, "-1 "},
      {0.5f, " .5 "},
      {-0.5f, "-.5 "},
      {2.5f, " 2.5 "},
      {100.0f, " 100 "},
      {1234.5f, " 1234.5 "},
      {123.456f, " 123.456 "},
      {0.1f + 0.2f, " .3 "},
      {1.2345678f, " 1.234568 "},       // rounded to seven digits
      {1234567.0f, " 1234567 "},       // seven whole digits stay plain
      {9999999.0f, " 9999999 "},
      {10000000.0f, " 1E+07 "},        // eight would be needed
      {12345678.0f, " 1.234568E+07 "},
      {-12345678.0f, "-1.234568E+07 "},
      {0.001f, " .001 "},
      {0.0012345f, " .0012345 "},      // two zeros and five digits: seven
      {0.00012345f, " 1.2345E-04 "},   // three zeros and five digits: eight
      {0.0000001f, " .0000001 "},      // six zeros and one digit
      {0.00000001f, " 1E-08 "},
      {0.99999994f, " .9999999 "},
      {FLT_MAX, " 3.402823E+38 "},
      {1e-45f, " 1.401298E-45 "},      // the smallest subnormal
      {-1e10f, "-1E+10 "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSingle(c.v), c.text) << c.v;
}

TEST(NumberText, SinglesThatAreNotNumbersStillGiveAText) {
  EXPECT_EQ(FormatSingle(std::nanf("")), " NaN ");
  EXPECT_EQ(FormatSingle(INFINITY), " Inf ");
  EXPECT_EQ(FormatSingle(-INFINITY), "-Inf ");
}
