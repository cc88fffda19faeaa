// Decoding pictures from bytes: PNG through LodePNG, other formats through the
// general decoder, and every kind of broken or refused input failing cleanly.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/picture.h"
#include "picture_test_util.h"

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

void PutBe32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Sets the size in IHDR (at offset 8) and fixes the chunk's CRC.
void SetIhdrSize(std::vector<uint8_t>& png, uint32_t w, uint32_t h) {
  PutBe32(png, 16, w);
  PutBe32(png, 20, h);
  lodepng_chunk_generate_crc(&png[8]);
}

// Bits packed least significant first, as deflate stores them.
struct BitWriter {
  std::vector<uint8_t> bytes;
  int used = 8;  // bits used in the last byte
  // A field, least significant bit first.
  void Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used == 8) {
        bytes.push_back(0);
        used = 0;
      }
      bytes.back() |= static_cast<uint8_t>((value >> i & 1) << used++);
    }
  }
  // A Huffman code, most significant bit first.
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Put(code >> i, 1);
  }
};

// A zlib stream of 1 + 258 x repeats zero bytes in one dynamic-Huffman block
// where length 258 and distance 1 have 1-bit codes: each repeat takes two
// bits, about 1/1032 of what it inflates to. No Adler-32 (four zeros).
std::vector<uint8_t> DeflatedZeros(size_t repeats) {
  BitWriter out;
  out.Put(0x78, 8);  // zlib: deflate with a 32 KiB window
  out.Put(0x01, 8);
  out.Put(1, 1);          // the last block,
  out.Put(2, 2);          // with codes of its own:
  out.Put(286 - 257, 5);  // 286 literal/length codes,
  out.Put(2 - 1, 5);      // 2 distance codes,
  out.Put(18 - 4, 4);     // 18 code-length codes
  // The code-length code's lengths in their stored order: 1 bit for 18 (a
  // run of 11 to 138 zeros), 2 bits for lengths 1 and 2. Its codes are then
  // 0 for 18, 10 for 1 and 11 for 2.
  for (int symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1})
    out.Put(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
  auto noCodes = [&](int run) {
    out.Code(0, 1);
    out.Put(run - 11, 7);
  };
  out.Code(3, 2);  // literal 0: 2 bits
  noCodes(138);    // literals 1 to 255: none
  noCodes(117);
  out.Code(3, 2);  // end of block: 2 bits
  noCodes(28);     // lengths 3 to 257: none
  out.Code(2, 2);  // length 258: 1 bit
  out.Code(2, 2);  // distances 1 and 2: 1 bit each
  out.Code(2, 2);
  // Length 258 is now 0, literal 0 is 10, the end of block 11, distance 1 0.
  out.Code(2, 2);                                        // literal 0
  for (size_t i = 0; i < repeats; ++i) out.Code(0, 2);  // 258 more, from a distance of 1
  out.Code(3, 2);                                        // end of block
  out.bytes.insert(out.bytes.end(), 4, 0);
  return out.bytes;
}

// A small PNG (5 x 3, RGBA) with `zlib` as its image data.
std::vector<uint8_t> PngWithImageData(const std::vector<uint8_t>& zlib) {
  const std::vector<uint8_t> png = EncodedPng(LCT_RGBA, 8, false);
  std::vector<uint8_t> out(png.begin(), png.begin() + 33);  // signature and IHDR
  const size_t chunk = out.size();
  out.resize(chunk + 8);
  PutBe32(out, chunk, static_cast<uint32_t>(zlib.size()));
  std::memcpy(&out[chunk + 4], "IDAT", 4);
  out.insert(out.end(), zlib.begin(), zlib.end());
  out.resize(out.size() + 4);
  lodepng_chunk_generate_crc(&out[chunk]);
  out.insert(out.end(), png.end() - 12, png.end());  // IEND
  return out;
}

// The process's peak resident size (VmHWM) in KiB.
long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Brings the peak resident size down to the present one; false where the
// kernel does not allow it.
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5" << std::flush;
  return clear.good() && PeakResidentKib() >= 0;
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
      // An IDAT whose length runs past the end of the file, over filler
      // bytes: the inflate meets a block with no end-of-block code.
      {"damaged pixel data that runs off the file", FuzzSeed("damaged_idat.png")},
      {"more pixel data than the header holds", MoreDataThanTheHeaderHolds()},
      {"one byte", {0x89}},
  };
  for (const Case& c : cases) {
    Image im;
    EXPECT_FALSE(Decodes(c.bytes, im)) << c.name;
  }
}

// Valid image data that inflates to 256 MiB of zeros from 254 KiB: the
// decoder stops at the header's size, where one without a bound grows with
// the data to the end. The rise of the peak resident size during the decode
// must stay below a sixteenth of the inflated size.
TEST(PictureDecode, ImageDataPastTheHeadersSizeIsNotInflated) {
  constexpr size_t kInflated = size_t{256} << 20;
  const std::vector<uint8_t> png = PngWithImageData(DeflatedZeros((kInflated - 1) / 258));
  if (!ResetPeakResident()) GTEST_SKIP() << "the peak resident size cannot be reset here (/proc/self/clear_refs)";
  const long before = PeakResidentKib();
  Image im;
  EXPECT_FALSE(Decodes(png, im));
  const long rise = PeakResidentKib() - before;
  EXPECT_LT(rise, static_cast<long>(kInflated / 16 / 1024)) << "peak rose by " << rise << " KiB";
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
