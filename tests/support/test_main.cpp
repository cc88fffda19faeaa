// test_main.cpp -- the test programs' main: every test starts on a fresh
// program, whether the program runs one test (as under ctest) or all of them.
#include <gtest/gtest.h>

#include "fresh_start.h"

namespace {

// Runs before each test's fixture is made.
class FreshStartEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { FreshStart(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStartEachTest);
  return RUN_ALL_TESTS();
}
