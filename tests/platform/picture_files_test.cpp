// LoadImage on files: pictures chosen by content whatever their name, and -1
// without an error for every missing, empty, broken or refused file.
#include <lodepng.h>

#include <string>
#include <vector>

#include "image_test_util.h"
#include "platform_fixture.h"

namespace {

// Each test writes picture bytes with WriteFile, loads them by name through LoadImage, then checks
// the handle and pixels. The exact handles matter: a test's first image gets -2 and its next -3,
// so a failed load that used one up would show.
class PictureFileTest : public PlatformTest {
 protected:
  // One pixel wide and two high: opaque (10, 20, 30) above a fully transparent pixel, read back as
  // 0xFF0A141E and 0.
  std::string PngBytes() {
    std::vector<uint8_t> out;
    EXPECT_EQ(lodepng::encode(out, std::vector<uint8_t>{10, 20, 30, 255, 0, 0, 0, 0}, 1, 2), 0u);
    return {out.begin(), out.end()};
  }
};

TEST_F(PictureFileTest, LoadsAPngUnderItsGameName) {
  WriteFile("Images/Ship1.png", PngBytes());
  ImageHandle im = LoadImage("Images\\Ship1.png");
  ASSERT_EQ(im, -2);
  EXPECT_EQ(ImageWidth(im), 1);
  EXPECT_EQ(ImageHeight(im), 2);
  EXPECT_EQ(PixelAt(im, 0, 0), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(im, 0, 1), 0u);
  EXPECT_EQ(FindImage(im)->foreground, 0xFFFFFFFFu);
}

TEST_F(PictureFileTest, ContentDecidesNotTheExtension) {
  WriteFile("a.bmp", PngBytes());
  EXPECT_EQ(LoadImage("a.bmp"), -2);
  // A 54-byte header, then one blue pixel in BGR order and a padding byte that brings the row to
  // 4, 58 bytes in all.
  std::string bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                     1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     static_cast<char>(255), 0, 0, 0};
  WriteFile("b.png", bmp);
  ImageHandle im = LoadImage("b.png");
  ASSERT_EQ(im, -3);
  EXPECT_EQ(PixelAt(im, 0, 0), 0xFF0000FFu);
}

TEST_F(PictureFileTest, FailuresGiveMinusOneWithoutAnError) {
  std::string png = PngBytes();
  std::string huge = png;
  // Byte 16 follows the 8-byte signature and IHDR's length and type, so it is the width's top
  // byte: 1 becomes 0x7F000001.
  huge[16] = 0x7F;  // width far beyond the cap (the CRC no longer matches either)
  WriteFile("empty.png", "");
  WriteFile("half.png", png.substr(0, png.size() / 2));
  WriteFile("huge.png", huge);
  WriteFile("text.png", "not a picture\n");
  // The explicit length of 35 keeps the zero bytes; without it the string would end after seven.
  WriteFile("anim.gif", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                                    "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 35));
  // A file beneath it makes folder.png a directory.
  WriteFile("Images/folder.png/x", "");
  for (const char* name : {"missing.png", "empty.png", "half.png", "huge.png", "text.png", "anim.gif",
                           "Images\\folder.png", "..\\outside.png", ""}) {
    EXPECT_EQ(LoadImage(name), -1) << name;
  }
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(LastErrorNumber(), 0);
  EXPECT_EQ(NewImage(1, 1, 32), -2);  // no handle was used up
}

}  // namespace
