// Decoding pictures from bytes: PNG through LodePNG, other formats through the
// general decoder, and every kind of broken or refused input failing cleanly.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/picture.h"

namespace {

std::vector<uint8_t> Png(unsigned w, unsigned h, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  EXPECT_EQ(lodepng::encode(out, rgba, w, h), 0u);
  return out;
}

// A 2 x 1 picture: opaque red, half-transparent green.
std::vector<uint8_t> SmallPng() { return Png(2, 1, {255, 0, 0, 255, 0, 255, 0, 128}); }

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A 2 x 1 24-bit BMP: blue then white (rows bottom-up, BGR, padded to 4).
std::vector<uint8_t> SmallBmp() {
  std::vector<uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                            40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                            8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const uint8_t pixels[] = {255, 0, 0, 255, 255, 255, 0, 0};
  b.insert(b.end(), pixels, pixels + 8);
  return b;
}

bool Decodes(const std::vector<uint8_t>& bytes, Image& out) { return DecodePicture(bytes.data(), bytes.size(), out); }

std::vector<uint8_t> FuzzSeed(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / ".." / "fuzz" / "seeds" / "picture_load" / name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

// A 5 x 3 picture (odd sizes leave some interlace passes short or empty) in
// the given PNG colour type, depth and interlacing.
std::vector<uint8_t> EncodedPng(LodePNGColorType type, unsigned depth, bool interlaced) {
  std::vector<uint8_t> rgba;
  for (unsigned i = 0; i < 15; ++i) rgba.insert(rgba.end(), {uint8_t(i * 17), uint8_t(255 - i * 17), 0, 255});
  lodepng::State state;
  state.info_raw.colortype = LCT_RGBA;
  state.info_raw.bitdepth = 8;
  state.info_png.color.colortype = type;
  state.info_png.color.bitdepth = depth;
  state.info_png.interlace_method = interlaced ? 1 : 0;
  state.encoder.auto_convert = 0;
  std::vector<uint8_t> out;
  EXPECT_EQ(lodepng::encode(out, rgba, 5, 3, state), 0u);
  return out;
}

// Sets a big-endian 32-bit field and fixes the chunk's CRC (IHDR at offset 8).
void SetIhdrSize(std::vector<uint8_t>& png, uint32_t w, uint32_t h) {
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put(16, w);
  put(20, h);
  lodepng_chunk_generate_crc(&png[8]);
}

}  // namespace

TEST(PictureDecode, PngBecomesStraightAlphaPixels) {
  Image im;
  ASSERT_TRUE(Decodes(SmallPng(), im));
  EXPECT_EQ(im.width, 2);
  EXPECT_EQ(im.height, 1);
  EXPECT_EQ(im.pixels, (std::vector<Color>{0xFFFF0000, 0x8000FF00}));
  EXPECT_EQ(im.foreground, 0xFFFFFFFFu);
}

TEST(PictureDecode, GreyAndPalettePngsAreConvertedToRgba) {
  std::vector<uint8_t> grey;
  ASSERT_EQ(lodepng::encode(grey, std::vector<uint8_t>{0, 128, 255}, 3, 1, LCT_GREY, 8), 0u);
  Image im;
  ASSERT_TRUE(Decodes(grey, im));
  EXPECT_EQ(im.pixels, (std::vector<Color>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));
}

TEST(PictureDecode, OtherFormatsGoToTheGeneralDecoder) {
  Image im;
  ASSERT_TRUE(Decodes(SmallBmp(), im));
  EXPECT_EQ(im.pixels, (std::vector<Color>{0xFF0000FF, 0xFFFFFFFF}));
}

// Every colour type and depth inflates to exactly the size the decoder allows.
TEST(PictureDecode, EveryPngLayoutDecodesWithinItsExactSize) {
  struct Case {
    const char* name;
    LodePNGColorType type;
    unsigned depth;
  } cases[] = {{"RGBA 8", LCT_RGBA, 8}, {"RGBA 16", LCT_RGBA, 16}, {"RGB 16", LCT_RGB, 16},
               {"grey 16", LCT_GREY, 16}, {"grey and alpha 8", LCT_GREY_ALPHA, 8}};
  for (const Case& c : cases) {
    for (bool interlaced : {false, true}) {
      Image im;
      ASSERT_TRUE(Decodes(EncodedPng(c.type, c.depth, interlaced), im)) << c.name << (interlaced ? " interlaced" : "");
      EXPECT_EQ(im.width, 5);
      EXPECT_EQ(im.height, 3);
      const Color first = c.type == LCT_RGBA || c.type == LCT_RGB ? 0xFF00FF00 : 0xFF000000;
      EXPECT_EQ(im.pixels[0], first) << c.name;
    }
  }
  std::vector<uint8_t> grey1;
  ASSERT_EQ(lodepng::encode(grey1, std::vector<uint8_t>(15, 255), 5, 3, LCT_GREY, 1), 0u);
  Image im;
  ASSERT_TRUE(Decodes(grey1, im));
  EXPECT_EQ(im.pixels, std::vector<Color>(15, 0xFFFFFFFF));
}

TEST(PictureDecode, PngWithBadChecksumsStillLoads) {
  const std::vector<uint8_t> png = SmallPng();
  std::vector<uint8_t> badCrc = png;
  badCrc[29] ^= 0xFF;  // a byte of IHDR's CRC
  std::vector<uint8_t> badAdler = png;
  badAdler[badAdler.size() - 12 - 5] ^= 0xFF;  // the zlib stream's last byte, before IDAT's CRC and IEND
  for (const std::vector<uint8_t>* bytes : {&badCrc, &badAdler}) {
    Image im;
    ASSERT_TRUE(Decodes(*bytes, im)) << (bytes == &badCrc ? "CRC" : "Adler-32");
    EXPECT_EQ(im.pixels, (std::vector<Color>{0xFFFF0000, 0x8000FF00}));
  }
}

// A 2 x 1 header over the data of a 2 x 2 picture.
std::vector<uint8_t> MoreDataThanTheHeaderHolds() {
  std::vector<uint8_t> png = Png(2, 2, std::vector<uint8_t>(16, 200));
  SetIhdrSize(png, 2, 1);
  return png;
}

TEST(PictureDecode, BrokenInputFails) {
  std::vector<uint8_t> png = SmallPng();
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> corrupt = png;
  // Scramble the compressed pixel data inside IDAT (after the 33-byte header).
  for (size_t i = 41; i + 16 < corrupt.size(); ++i) corrupt[i] = static_cast<uint8_t>(corrupt[i] * 31 + 7);
  std::vector<uint8_t> zeroSize = png;
  SetIhdrSize(zeroSize, 0, 1);
  std::vector<uint8_t> huge = png;
  SetIhdrSize(huge, 100000, 100000);
  std::vector<uint8_t> wide = png;
  SetIhdrSize(wide, 70000, 1);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"truncated", truncated},
      {"corrupt pixel data", corrupt},
      {"zero width", zeroSize},
      {"huge header", huge},
      {"wider than any image", wide},
      {"text", Bytes("This is not a picture.\r\n")},
      // Image data that inflates without end in a decoder without a bound.
      {"damaged pixel data that never ends", FuzzSeed("damaged_idat.png")},
      {"more pixel data than the header holds", MoreDataThanTheHeaderHolds()},
      {"one byte", {0x89}},
  };
  for (const Case& c : cases) {
    Image im;
    EXPECT_FALSE(Decodes(c.bytes, im)) << c.name;
  }
}

TEST(PictureDecode, FormatsWithKnownDecoderFaultsAreRefused) {
  // Each of these is a valid picture the general decoder would read.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                               0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"GIF", std::vector<uint8_t>(gif, gif + sizeof gif)},
      {"PPM", Bytes(std::string("P6\n1 1\n255\n\xFF\x00\x00", 14))},
      {"PGM 16-bit", Bytes(std::string("P5\n1 1\n65535\n\xFF\xFF", 15))},
      {"HDR", Bytes("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x80")},
  };
  for (const Case& c : cases) {
    Image im;
    EXPECT_FALSE(Decodes(c.bytes, im)) << c.name;
  }
}
