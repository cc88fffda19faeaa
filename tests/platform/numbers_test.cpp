// numbers_test.cpp -- stores into 16- and 32-bit fields (ties to even, error 6
// beyond the range) and the tables' index error.
#include <cmath>
#include <limits>

#include "platform_fixture.h"

namespace {

class NumberTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    AnswerYes();
  }
  // The error the last store raised (0 for none), dispatched as a box.
  int ErrorOfStore() {
    EventCheck();
    if (headless::MessageBoxes().size() == boxes_) return 0;
    boxes_ = headless::MessageBoxes().size();
    return LastErrorNumber();
  }
  size_t boxes_ = 0;
};

struct StoreCase {
  double in;
  int32_t out;
  int error;
};

TEST_F(NumberTest, CInt16RoundsHalfToEvenAndRaises6OutsideItsRange) {
  const StoreCase cases[] = {
      {2.5, 2, 0},       {3.5, 4, 0},      {-2.5, -2, 0},      {-3.5, -4, 0},     {0.5, 0, 0},
      {1.5, 2, 0},       {0.49999, 0, 0},  {-0.5, 0, 0},       {32767, 32767, 0}, {32767.4, 32767, 0},
      {32767.5, 0, 6},   {-32768, -32768, 0}, {-32768.5, -32768, 0}, {-32768.6, 0, 6}, {1e10, 0, 6},
      {std::numeric_limits<double>::quiet_NaN(), 0, 6}, {std::numeric_limits<double>::infinity(), 0, 6},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CInt16(c.in), c.out);
    EXPECT_EQ(ErrorOfStore(), c.error);
  }
}

TEST_F(NumberTest, CInt32RoundsHalfToEvenAndRaises6OutsideItsRange) {
  const StoreCase cases[] = {
      {1920.5, 1920, 0},  {1921.5, 1922, 0}, {2147483647.0, 2147483647, 0}, {2147483647.5, 0, 6},
      {-2147483648.0, -2147483647 - 1, 0}, {-2147483649.0, 0, 6},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CInt32(c.in), c.out);
    EXPECT_EQ(ErrorOfStore(), c.error);
  }
}

TEST_F(NumberTest, TableIndexesRoundAndRaise9OutsideTheBounds) {
  BoundedArray<int, 0, 46> table;
  table(2.5) = 7;   // ties to even: slot 2
  table(46.5) = 1;  // slot 46
  EXPECT_EQ(table(2), 7);
  EXPECT_EQ(table(46), 1);
  EXPECT_EQ(ErrorOfStore(), 0);
  int line = __LINE__ + 1;
  table(47) = 5;
  EXPECT_EQ(ErrorOfStore(), 9);
  EXPECT_EQ(ErrorLine(), line);
  table(-0.6) = 5;
  EXPECT_EQ(ErrorOfStore(), 9);
  // The stray stores reached no slot.
  EXPECT_EQ(table(46), 1);
  EXPECT_EQ(table(0), 0);
}

}  // namespace
