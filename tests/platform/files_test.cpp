// files_test.cpp -- the field reader on real files: separators, quotes,
// blanks, numbers and their rounding and range, odd bytes, the end of the
// file; the file errors; and how names map into the working folder.
#include <string>
#include <vector>

#include "common/internal.h"
#include "platform_fixture.h"

namespace {

// Checks the field reader by what each read leaves in its target and by the error numbers it
// raises, which are parsed from the captions of headless message boxes. Boxes are answered with
// yes, so a test runs on past an error and can compare the whole list in order. The table test
// writes a case's bytes to a real file and makes its reads one after another on the same open
// file, so each read starts where the one before it stopped. The path tests at the end compare
// mapped names as text and open nothing.
class FileTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    AnswerYes();
  }
  // Error numbers of the boxes shown so far.
  std::vector<int> Errors() const {
    std::vector<int> numbers;
    for (const auto& box : headless::MessageBoxes()) {
      // The number is whatever follows the '#', as 9 in "Unhandled Error #9". With no '#', find
      // gives npos, npos + 1 wraps to 0 and stoi gets the whole caption, which throws unless it
      // starts with a number.
      numbers.push_back(std::stoi(box.caption.substr(box.caption.find('#') + 1)));
    }
    return numbers;
  }
};

enum class As { Text, Int16, Single };

struct Read {
  As as;
  std::string text;  // expected for As::Text
  double number;     // expected for the numbers
  int error;         // the error it raises, 0 for none
};

Read Text(std::string t, int error = 0) { return {As::Text, std::move(t), 0, error}; }
// Int(0, 62) expects both the error and a target set to 0: a read past the end still stores a
// value.
Read Int(double v, int error = 0) { return {As::Int16, "", v, error}; }
Read Single(double v, int error = 0) { return {As::Single, "", v, error}; }

struct FieldCase {
  const char* name;
  std::string bytes;
  std::vector<Read> reads;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldReaderTest : public FileTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldReaderTest, ReadsEachFieldAsExpected) {
  const FieldCase& c = GetParam();
  WriteFile("f.txt", c.bytes);
  OpenFile("f.txt", FileMode::Input, 1);
  ASSERT_TRUE(Errors().empty());
  for (size_t i = 0; i < c.reads.size(); ++i) {
    const Read& r = c.reads[i];
    // Counted before the read, so that an error is pinned to this read and not to an earlier one.
    size_t boxes = headless::MessageBoxes().size();
    SCOPED_TRACE("read " + std::to_string(i + 1));
    if (r.as == As::Text) {
      // No case expects "before", nor 99 below, so a read that leaves its target alone fails the
      // comparison.
      ByteString v = "before";
      ReadFieldString(1, v);
      EXPECT_EQ(v, r.text);
    } else if (r.as == As::Int16) {
      int16_t v = 99;
      ReadFieldNumber(1, v);
      EXPECT_EQ(v, r.number);
    } else {
      float v = 99;
      ReadFieldNumber(1, v);
      // The expected double is narrowed first, and the comparison allows a few units in the last
      // place, since 0.15 has no exact float.
      EXPECT_FLOAT_EQ(v, static_cast<float>(r.number));
    }
    std::vector<int> errors = Errors();
    if (r.error) {
      // This has to be an ASSERT: it leaves the test before back() could run on an empty list.
      ASSERT_EQ(errors.size(), boxes + 1);
      EXPECT_EQ(errors.back(), r.error);
    } else {
      EXPECT_EQ(errors.size(), boxes);
    }
  }
}

// Some cases turn on one detail. A final line end adds no field, so the read after it gives 62,
// while an empty line before the end is a field that reads as 0 or empty text. Numbers are rounded
// before the range check: 32767.5 goes to 32768 and raises 6. OddBytes passes its length, 9,
// because the embedded zero would otherwise end the string, and splits its literal after \x1a so
// that the 9 is not taken as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReaderTest,
    ::testing::Values(
        FieldCase{"CommasOnOneLine",
                  "1.0a,1280,720,32,0,1,360,640\n",
                  {Text("1.0a"), Int(1280), Int(720), Int(32), Int(0), Int(1), Single(360), Single(640),
                   Text("", 62)}},
        FieldCase{"OneFieldPerLine", "v1\n1280\n720\n", {Text("v1"), Int(1280), Int(720), Int(0, 62)}},
        FieldCase{"CrOnlyLineEnds", "v1\r1280\r720", {Text("v1"), Int(1280), Int(720), Int(0, 62)}},
        FieldCase{"CrLfIsOneLineEnd", "v1\r\n1280\r\n\r\n", {Text("v1"), Int(1280), Int(0), Int(0, 62)}},
        FieldCase{"NoFinalLineEnd", "abc", {Text("abc"), Text("", 62), Single(0, 62)}},
        FieldCase{"EmptyFile", "", {Int(0, 62), Text("", 62)}},
        FieldCase{"EmptyLinesAreEmptyFields", "a\n\nb", {Text("a"), Text(""), Text("b")}},
        FieldCase{"QuotedFieldKeepsCommasAndDropsTheRest",
                  "\"a, b\"  junk,\"x\"\n",
                  {Text("a, b"), Text("x"), Text("", 62)}},
        FieldCase{"UnclosedQuoteRunsToTheEnd", "  \"abc,def\r\n", {Text("abc,def\r\n"), Text("", 62)}},
        FieldCase{"BlanksAndTabsAroundText", " \t  hello  world \t ,\t7\t\n", {Text("hello  world"), Int(7)}},
        FieldCase{"NumberDropsTheRestOfItsField",
                  "1280 px,720 720\r\n32\tbits\n-1.5e1 x,7",
                  {Int(1280), Int(720), Int(32), Single(-15), Int(7), Int(0, 62)}},
        FieldCase{"QuotedNumberRunsToItsClosingQuote", "\"3,5\" junk,\"12\"\n", {Single(3), Int(12), Int(0, 62)}},
        FieldCase{"TextDoesNotEndAtABlank", "12 ab,7", {Text("12 ab"), Int(7)}},
        FieldCase{"BlanksBeforeTheSeparator", "12   ,7 \n8", {Int(12), Int(7), Int(8)}},
        FieldCase{"LettersReadAsZero", "abc,x5,5x", {Int(0), Int(0), Int(5)}},
        FieldCase{"FractionsRoundHalfToEven",
                  "2.5,3.5,-2.5,0.5,1.49,-0.5",
                  {Int(2), Int(4), Int(-2), Int(0), Int(1), Int(0)}},
        FieldCase{"SixteenBitRange",
                  "32767,32768,-32768,-32769,32767.5,1e9",
                  {Int(32767), Int(0, 6), Int(-32768), Int(0, 6), Int(0, 6), Int(0, 6)}},
        FieldCase{"SingleRange", "3.5e38,-1e39,1e-50,1e400", {Single(0, 6), Single(0, 6), Single(0), Single(0, 6)}},
        FieldCase{"NumberForms",
                  "1e3,1.5E-1,2d2,7e,+5,-.5,.5,-,+,0012",
                  {Single(1000), Single(0.15), Single(200), Single(7), Single(5), Single(-0.5), Single(0.5),
                   Single(0), Single(0), Single(12)}},
        FieldCase{"OddBytes",
                  std::string("\x01\xff\0z,\x1a" "9,\x80", 9),
                  {Text(std::string("\x01\xff\0z", 4)), Int(0), Text("\x80")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, ConfigurationFieldsRoundTripIntoTheGamesRecords) {
  WriteFile("Duskvoyager.inf", "Version 1.2\n1280\n720\n32\n0\n1\n360\n640\n");
  OpenFile("Duskvoyager.inf", FileMode::Input, 1);
  FixedString<5> version;
  ReadFieldString(1, version);
  EXPECT_EQ(version.View(), "Versi");
  // Number 1 must be closed before it is opened again, or the second open raises 55.
  CloseFile(1);
  WriteFile("short.inf", "v1");
  OpenFile("short.inf", FileMode::Input, 1);
  ReadFieldString(1, version);
  EXPECT_EQ(version.View(), "v1   ");
  ReadFieldString(1, version);  // past the end: an empty text, padded
  EXPECT_EQ(version.View(), "     ");
  EXPECT_EQ(Errors(), (std::vector<int>{62}));
}

TEST_F(FileTest, AMissingFileGives53ThenEveryRead52AndLeavesTheTargets) {
  OpenFile("Duskvoyager.inf", FileMode::Input, 1);
  FixedString<5> version;  // five zero bytes
  ReadFieldString(1, version);
  int16_t width = 7;
  ReadFieldNumber(1, width);
  float extra = 2;
  ReadFieldNumber(1, extra);
  // The failed open leaves number 1 closed, so the three reads give 52. Unlike 62 at the end of a
  // file, 52 stores nothing, and the targets keep their first values.
  EXPECT_EQ(Errors(), (std::vector<int>{53, 52, 52, 52}));
  EXPECT_EQ(version.View(), std::string_view("\0\0\0\0\0", 5));
  EXPECT_EQ(width, 7);
  EXPECT_EQ(extra, 2);
}

TEST_F(FileTest, FileNumberErrors) {
  WriteFile("a.txt", "1");
  OpenFile("a.txt", FileMode::Input, 0);
  OpenFile("a.txt", FileMode::Input, 256);
  OpenFile("a.txt", FileMode::Input, 255);
  OpenFile("a.txt", FileMode::Input, 255);
  SeekFile(4, 1);
  SeekFile(255, 0);
  CloseFile(4);  // not open: nothing
  // In order: numbers 0 and 256 lie outside 1 to 255 (52 twice), the second open of 255 finds it
  // in use (55), a seek on unopened 4 gives 52, and position 0 gives 63 because positions count
  // from 1.
  EXPECT_EQ(Errors(), (std::vector<int>{52, 52, 55, 52, 63}));
}

TEST_F(FileTest, SeekRewindsAndCloseAllCloses) {
  WriteFile("a.txt", "1,2,3");
  WriteFile("b.txt", "x");
  OpenFile("a.txt", FileMode::Input, 1);
  OpenFile("b.txt", FileMode::Input, 2);
  int16_t v = 0;
  ReadFieldNumber(1, v);
  ReadFieldNumber(1, v);
  SeekFile(1, 1);
  ReadFieldNumber(1, v);
  EXPECT_EQ(v, 1);
  SeekFile(1, 5);  // the fifth byte
  ReadFieldNumber(1, v);
  EXPECT_EQ(v, 3);
  // Seeking past the end raises nothing by itself; the read that follows gives the 62.
  SeekFile(1, 1000);
  ReadFieldNumber(1, v);
  EXPECT_EQ(Errors(), (std::vector<int>{62}));
  // Without a number it closes both files, so the read on 2 gives 52 and number 1 can be opened
  // again without a 55.
  CloseFile();
  ByteString s;
  ReadFieldString(2, s);
  EXPECT_EQ(Errors(), (std::vector<int>{62, 52}));
  OpenFile("a.txt", FileMode::Input, 1);  // free again
  EXPECT_EQ(Errors(), (std::vector<int>{62, 52}));
}

TEST_F(FileTest, BackslashNamesOpenFilesInFolders) {
  WriteFile("Stages/1.txt", "Level1.mp3,A");
  OpenFile("Stages\\1.txt", FileMode::Input, 1);
  ByteString v;
  ReadFieldString(1, v);
  EXPECT_EQ(v, "Level1.mp3");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FileTest, FoldersAndOversizedFilesDoNotOpen) {
  std::filesystem::create_directories(folder_ / "Stages");
  OpenFile("Stages", FileMode::Input, 1);
  // One byte over 16 MiB, 16777217 in all, is refused with the same 53 as a missing file.
  WriteFile("big.txt", std::string((16u << 20) + 1, 'a'));
  OpenFile("big.txt", FileMode::Input, 2);
  // The explicit length keeps the zero byte and the "b" in the name; a plain literal would end at
  // "a.txt".
  OpenFile(std::string_view("a.txt\0b", 7), FileMode::Input, 3);
  EXPECT_EQ(Errors(), (std::vector<int>{53, 53, 53}));
}

struct PathCase {
  const char* name;
  std::string_view game;
  const char* host;  // under the working folder
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class HostPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(HostPathTest, StaysInsideTheWorkingFolder) {
  SetWorkingFolderPath("/games/dusk");
  // Each name is taken relative to the working folder, even one with a leading slash. A ".."
  // removes the part before it, so Music\..\Stages\2.txt gives /Stages/2.txt, and at the top it
  // removes nothing. An empty name gives the folder itself, with no slash added.
  EXPECT_EQ(HostPath(GetParam().game), std::string("/games/dusk") + GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(Names, HostPathTest,
                         ::testing::Values(PathCase{"Plain", "Duskvoyager.inf", "/Duskvoyager.inf"},
                                           PathCase{"Backslashes", "Images\\Ship1.png", "/Images/Ship1.png"},
                                           PathCase{"Dots", ".\\Sounds\\.\\a.wav", "/Sounds/a.wav"},
                                           PathCase{"DotDotInside", "Music\\..\\Stages\\2.txt", "/Stages/2.txt"},
                                           PathCase{"DotDotOutside", "..\\..\\etc\\passwd", "/etc/passwd"},
                                           PathCase{"Absolute", "/etc/passwd", "/etc/passwd"},
                                           PathCase{"DriveLetter", "C:\\x.txt", "/C:/x.txt"},
                                           PathCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
