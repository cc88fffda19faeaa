// errors_test.cpp -- the error model: first error wins, the unhandled-error box
// before the handler is armed and inside it, the unwind into the handler, the
// positions it keeps, and the critical errors.
#include <string>
#include <vector>

#include "common/internal.h"
#include "platform_fixture.h"

// Both names are defined in tests/platform/Main.cpp, where the line variable is __LINE__ + 1, so
// there the function must stay directly below the variable.
void RaiseErrorInMainModule(int number);
extern int MainModuleErrorLine;

namespace {

using Reason = ProgramEnd::Reason;

class ErrorTest : public PlatformTest {};

TEST_F(ErrorTest, FirstErrorWinsAndOperationsReturnAtOnceWhilePending) {
  AnswerYes();
  // Holds the line of the first raise, so that raise must stay on the very next source line; the
  // other tests that set line this way depend on the same adjacency.
  int line = __LINE__ + 1;
  RaiseError(5);
  RaiseError(6);
  EXPECT_TRUE(ErrorPending());
  EXPECT_EQ(ErrorLine(), line);
  // The operation does nothing, then its event check shows the first error.
  SetWindowTitle("not shown");
  EXPECT_EQ(headless::WindowTitle(), "");
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #5");
  EXPECT_EQ(LastErrorNumber(), 5);
  // Showing the box clears the pending error but keeps its number for LastErrorNumber.
  EXPECT_FALSE(ErrorPending());
  // Yes went on: the next operation works.
  SetWindowTitle("shown");
  EXPECT_EQ(headless::WindowTitle(), "shown");
}

TEST_F(ErrorTest, BoxBeforeInstallNamesNumberLineAndDescription) {
  AnswerYes();
  int line = __LINE__ + 1;
  RaiseError(62);
  // With no handler armed the raise above merely records the error; this check is what shows the
  // box.
  EventCheck();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::BoxRecord& box = headless::MessageBoxes()[0];
  EXPECT_TRUE(box.yesNo);
  EXPECT_EQ(box.caption, "Unhandled Error #62");
  EXPECT_NE(box.text.find(std::to_string(line)), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("Input past end of file"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("Continue?"), std::string::npos) << box.text;
}

// Without AnswerYes the box is answered No, which ends the run inside EventCheck, so the statement
// after it is not reached.
TEST_F(ErrorTest, BoxAnsweredNoEndsTheProgram) {
  static bool afterBox;
  // The static keeps its value after the test, so it is set again here for a repeated run in the
  // same process.
  afterBox = false;
  Reason reason = headless::Run([] {
    RaiseError(53);
    EventCheck();
    afterBox = true;
  });
  EXPECT_EQ(reason, Reason::UnhandledNo);
  EXPECT_FALSE(afterBox);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_FALSE(headless::MessageBoxes()[0].answeredYes);
}

TEST_F(ErrorTest, AfterInstallARaiseUnwindsAtOnceAndKeepsThePosition) {
  InstallErrorHandler();
  int line = __LINE__ + 1;
  // Once armed, the raise itself throws, with no event check in between, and leaves neither a
  // pending error nor a box.
  EXPECT_THROW(RaiseError(9), ErrorUnwind);
  EXPECT_FALSE(ErrorPending());
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(LastErrorNumber(), 9);
  EXPECT_EQ(ErrorLine(), line);
  // For a file other than Main.cpp the include line equals the error line, and the file is
  // reported without its directory.
  EXPECT_EQ(ErrorIncludeLine(), line);
  EXPECT_EQ(ErrorIncludeFile(), "errors_test.cpp");
}

TEST_F(ErrorTest, MainModuleErrorsHaveNoIncludeFile) {
  InstallErrorHandler();
  EXPECT_THROW(RaiseErrorInMainModule(97), ErrorUnwind);
  EXPECT_EQ(LastErrorNumber(), 97);
  EXPECT_EQ(ErrorLine(), MainModuleErrorLine);
  EXPECT_EQ(ErrorIncludeLine(), 0);
  EXPECT_EQ(ErrorIncludeFile(), "");
}

TEST_F(ErrorTest, ErrorRaisedByAnOperationUnwindsAtItsEnd) {
  InstallErrorHandler();
  int line = __LINE__ + 1;
  EXPECT_THROW(OpenFile("missing.txt", FileMode::Input, 1), ErrorUnwind);
  EXPECT_EQ(LastErrorNumber(), 53);
  // The position kept is that of the call to OpenFile, not of a place within the operation.
  EXPECT_EQ(ErrorLine(), line);
}

TEST_F(ErrorTest, AnErrorPendingAtInstallIsBoxedAndTheHandlerStillArmed) {
  AnswerYes();
  RaiseError(6);
  InstallErrorHandler();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  // Installing has used up error 6 in its box; that this raise throws instead of waiting for a
  // check shows the handler was armed all the same.
  EXPECT_THROW(RaiseError(9), ErrorUnwind);
}

TEST_F(ErrorTest, InsideTheHandlerNoTimerRunsAndAFurtherErrorShowsTheBox) {
  static int ticks;
  ticks = 0;
  int timer = AllocTimer();
  SetTimerHandler(timer, 0.01, [] { ++ticks; });
  SetTimerState(timer, TimerState::On);
  InstallErrorHandler();
  // Catching the unwind does not leave the handler state: from here on the program counts as being
  // inside the handler, which the rest of the test relies on.
  EXPECT_THROW(RaiseError(97), ErrorUnwind);
  EXPECT_EQ(ticks, 0);
  // In the handler: time passes, the timer stays silent.
  Delay(1);
  // The same Delay(1) does run a 0.05 timer in the next test, so the silence here comes from the
  // handler state and not from too short a wait.
  EXPECT_EQ(ticks, 0);
  AnswerYes();
  RaiseError(52);
  // A raise inside the handler does not throw again; it stays pending until this check, as before
  // installation.
  EXPECT_NO_THROW(EventCheck());
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #52");
  EXPECT_EQ(LastErrorNumber(), 52);
}

TEST_F(ErrorTest, ErrorInsideATimerHandlerUnwindsThroughIt) {
  static int runs;
  runs = 0;
  int timer = AllocTimer();
  SetTimerHandler(timer, 0.05, [] {
    ++runs;
    SetTimerState(99, TimerState::On);  // error 5 at its own event check
  });
  SetTimerState(timer, TimerState::On);
  InstallErrorHandler();
  EXPECT_THROW(Delay(1), ErrorUnwind);
  // A single run shows that the unwind also left Delay: had the wait gone on, the timer would have
  // fired again.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ErrorIncludeFile(), "errors_test.cpp");
}

// The game's own statements: once the handler is armed their error leaves at
// once, so the statement after them never runs; before that the stray store
// reaches no slot, the program goes on and the box follows at the next check.
BoundedArray<int16_t, 1, 3> Table;
// Set straight after the statement under test, so it tells whether control got past it. Tests
// share it and must clear it first.
bool Written;

struct StatementCase {
  const char* what;
  void (*statement)();
  // Taken from __LINE__ inside the case, so a case and its statement must stay on one source line.
  int line;
  // Table has indexes 1 to 3, so 4 gives error 9, and so does 0.4, which rounds to 0. 40000 is
  // above 32767 and 1e10 above 2147483647, so both conversions give error 6.
  int error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes; it must stay in the namespace of its type.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.what; }

class StatementErrorTest : public ErrorTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(StatementErrorTest, EntersTheArmedHandlerBeforeTheNextStatement) {
  const StatementCase& c = GetParam();
  InstallErrorHandler();
  Written = false;
  EXPECT_THROW(
      {
        c.statement();
        Written = true;
      },
      ErrorUnwind);
  EXPECT_FALSE(Written);
  EXPECT_EQ(LastErrorNumber(), c.error);
  EXPECT_EQ(ErrorLine(), c.line);
  EXPECT_FALSE(ErrorPending());
  EXPECT_TRUE(headless::MessageBoxes().empty());
  // Table is shared by all cases and not reset, so a store that got through would also show up in
  // later tests.
  for (int16_t v : Table) EXPECT_EQ(v, 0);
}

TEST_P(StatementErrorTest, BeforeInstallGoesOnAndShowsTheBoxAtTheNextCheck) {
  const StatementCase& c = GetParam();
  AnswerYes();
  Written = false;
  c.statement();
  Written = true;
  EXPECT_TRUE(ErrorPending());
  EventCheck();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #" + std::to_string(c.error));
  // For the two conversion cases the store does reach slot 1, so the value an overflowing
  // conversion hands back must end up as 0 in an int16_t.
  for (int16_t v : Table) EXPECT_EQ(v, 0);
}

// Each statement on the line its case names.
const StatementCase kStatements[] = {
    {"Index", [] { Table(4) = 1; }, __LINE__, 9},
    {"RoundedIndex", [] { Table(0.4) = 1; }, __LINE__, 9},
    {"Store16", [] { Table(1) = CInt16(40000.0); }, __LINE__, 6},
    {"Store32", [] { Table(1) = static_cast<int16_t>(CInt32(1e10)); }, __LINE__, 6},
    {"Raise", [] { RaiseError(97); }, __LINE__, 97},
};
// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Statements, StatementErrorTest, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.what); });

// Unlike the SetTimerState case above, the error arises in the middle of a plain statement, so the
// assignment after it must not run.
TEST_F(ErrorTest, StatementErrorInATimerHandlerLeavesItAtOnce) {
  static int runs;
  runs = 0;
  Written = false;
  int timer = AllocTimer();
  SetTimerHandler(timer, 0.05, [] {
    ++runs;
    Table(9) = 1;
    Written = true;
  });
  SetTimerState(timer, TimerState::On);
  InstallErrorHandler();
  EXPECT_THROW(Delay(1), ErrorUnwind);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Written);
  EXPECT_EQ(LastErrorNumber(), 9);
}

struct CriticalCase {
  const char* name;
  void (*raise)();
  int number;
  const char* caption;
  const char* text;
};

void PrintTo(const CriticalCase& c, std::ostream* os) { *os << c.name; }

class CriticalErrorTest : public ErrorTest, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(CriticalErrorTest, ShowsItsBoxAndEnds) {
  const CriticalCase& c = GetParam();
  // The raise goes through Run because a critical error ends the program; its box has no Yes or
  // No, so there is no way to go on.
  EXPECT_EQ(headless::Run(c.raise), Reason::CriticalError);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::BoxRecord& box = headless::MessageBoxes()[0];
  EXPECT_FALSE(box.yesNo);
  EXPECT_EQ(box.caption, c.caption);
  EXPECT_EQ(box.text, c.text);
  EXPECT_EQ(LastErrorNumber(), c.number);
}

// The lookup of "clipcursor" fails because function names are matched by case, while library names
// are not. Errors 260 and 261 share one text, so the number alone tells a missing function from a
// bad library handle.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CriticalErrorTest,
    ::testing::Values(
        CriticalCase{"DivisionByZero", [] { RaiseError(11); }, 11, "Critical Error", "Division by zero"},
        CriticalCase{"OutOfMemory", [] { RaiseError(257); }, 257, "Critical Error #1", "Out of memory"},
        CriticalCase{"MissingLibrary", [] { OpenDynamicLibrary("Kernel64.dll"); }, 259, "Critical Error",
                     "Cannot find dynamic library file"},
        CriticalCase{"MissingFunction",
                     [] { FindLibraryFunction(OpenDynamicLibrary("User32.dll"), "clipcursor"); }, 260,
                     "Critical Error", "Sub/Function does not exist in dynamic library"},
        CriticalCase{"BadLibrary", [] { FindLibraryFunction(0, "ClipCursor"); }, 261, "Critical Error",
                     "Sub/Function does not exist in dynamic library"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorTest, User32LookUpIgnoresTheLibraryNamesCase) {
  uintptr_t lib = OpenDynamicLibrary("USER32.DLL");
  // The cast is unchecked, so the function pointer type must match what the platform returns for
  // that name.
  auto clip = reinterpret_cast<ClipCursorFn>(FindLibraryFunction(lib, "ClipCursor"));
  auto move = reinterpret_cast<SetCursorPosFn>(FindLibraryFunction(lib, "SetCursorPos"));
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(move, nullptr);
  RECT rect{0, 0, 1920, 1080};
  clip(&rect);
  move(3, 4);
  EXPECT_EQ(headless::LastClipRect().right, 1920);
  EXPECT_EQ(headless::LastClipRect().bottom, 1080);
  EXPECT_EQ(headless::CursorX(), 3);
  EXPECT_EQ(headless::CursorY(), 4);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(ErrorTest, EndProgramWaitsForAKeyPressedAfterThePrompt) {
  WriteFile("a.txt", "1,2\n");
  OpenFile("a.txt", FileMode::Input, 3);
  // Held and tapped before the prompt: neither ends the wait.
  headless::HoldKey(kKeyEsc);
  headless::TapKey('x');
  headless::SetInputScript([](double now) {
    if (now >= 500) headless::TapKey(' ');
  });
  EXPECT_EQ(headless::Run([] { EndProgram(); }), Reason::EndProgram);
  EXPECT_GE(headless::NowMs(), 500);
  // The upper bound shows that the wait ends within 10 ms of the key press at 500.
  EXPECT_LT(headless::NowMs(), 510);
  // All files were closed.
  AnswerYes();
  ByteString v;
  // File number 3 was open before the run, so error 52 on reading it proves that EndProgram closed
  // it.
  ReadFieldString(3, v);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Unhandled Error #52");
}

TEST_F(ErrorTest, EndProgramRunsNoTimers) {
  static int ticks;
  ticks = 0;
  int timer = AllocTimer();
  SetTimerHandler(timer, 0.01, [] { ++ticks; });
  SetTimerState(timer, TimerState::On);
  // No key is ever pressed here, so the time limit is what ends the wait, after the 0.01 timer has
  // had ample time to fire.
  headless::SetTimeLimit(1000);
  EXPECT_EQ(headless::Run([] { EndProgram(); }), Reason::TimeLimit);
  EXPECT_EQ(ticks, 0);
}

TEST_F(ErrorTest, ExitProgramEndsAtOnce) {
  EXPECT_EQ(headless::Run([] { ExitProgram(); }), Reason::ExitProgram);
  // The clock still at 0 shows that, unlike EndProgram, this exit waits for no key.
  EXPECT_EQ(headless::NowMs(), 0);
}

}  // namespace
