// Run-time errors of play reach the error handler with their number and place.
#include <gtest/gtest.h>

#include <string>

#include "GameFolder.h"
#include "core/Main.h"
#include "core/Records.h"

using namespace coretest;

namespace {

// One row of the table: what is put on disk, whether F10 is held, and what the handler must then
// report. mainModule true means ErrorIncludeFile() has to come back empty, false that it has to
// name a file.
struct ErrorCase {
  const char* name;
  int stage;
  const char* script;  // nullptr: no script file
  bool dumpKey;
  int error;
  bool mainModule;
};

// googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class PlayErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(PlayErrors, EndOnTheErrorScreen) {
  const ErrorCase& c = GetParam();
  GameFolder folder;
  folder.WritePictures();
  folder.WriteSounds();
  folder.WriteWav("Music\\m.wav");
  folder.WriteConfig("e", 160, 192, 1, c.stage);
  if (c.script) folder.Write("Stages\\" + std::to_string(c.stage) + ".txt", c.script);
  headless::SetInputScript([&](double now) {
    if (c.dumpKey && now > 7000) headless::HoldKey(kKeyF10);
    // Esc goes down in the first 9 ms of each 200 ms: at 20205 the remainder is 5 and the key is
    // tapped, at 20050 it is not.
    if (now > 20000 && static_cast<int>(now) % 200 < 9) headless::TapKey(kKeyEsc);
  });
  headless::SetTimeLimit(25000);
  headless::Run(MainProgram);
  EXPECT_EQ(LastErrorNumber(), c.error);
  EXPECT_EQ(ErrorIncludeFile().empty(), c.mainModule) << ErrorIncludeFile();
  // An error that the program handles itself must not also come up as an unhandled-error box.
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayErrors,
    testing::Values(ErrorCase{"DumpKey", 1, "m.wav,x,x,x,x,x,x,x,x,x,x", true, 97, true},
                    ErrorCase{"StageOutsideOneToSix", 7, nullptr, false, 52, false},
                    ErrorCase{"MissingScript", 2, nullptr, false, 53, false},
                    ErrorCase{"ScriptWithoutEnd", 1, "m.wav,2,x", false, 62, false}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
