// Pictures for the general decoder against the pixel data their headers
// declare: a bare header or a file cut short fails, every complete layout
// of each format still loads.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/picture.h"
#include "picture_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

void PutLe(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> 8 * i));
}

void PutBe(Bytes& b, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> 8 * i));
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Cut(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

// A TGA: the 18-byte header, a colour map of 24-bit entries when one is
// given, then the pixel data.
Bytes Tga(uint8_t type, uint16_t w, uint16_t h, uint8_t depth, const Bytes& data, const Bytes& colourMap = {}) {
  Bytes b = {0, colourMap.empty() ? uint8_t{0} : uint8_t{1}, type, 0, 0};
  PutLe(b, static_cast<uint32_t>(colourMap.size() / 3), 2);
  b.push_back(colourMap.empty() ? 0 : 24);
  PutLe(b, 0, 4);  // origin
  PutLe(b, w, 2);
  PutLe(b, h, 2);
  b.insert(b.end(), {depth, 0});
  return b + colourMap + data;
}

// A BMP with a 40-byte header, `between` (a palette or the BITFIELDS masks)
// after it and the pixel rows from there.
Bytes Bmp(int32_t w, int32_t h, uint16_t bitsPerPixel, uint32_t compression, const Bytes& between, const Bytes& rows) {
  Bytes b = {'B', 'M'};
  PutLe(b, static_cast<uint32_t>(54 + between.size() + rows.size()), 4);
  PutLe(b, 0, 4);
  PutLe(b, static_cast<uint32_t>(54 + between.size()), 4);
  for (uint32_t v : {40u, static_cast<uint32_t>(w), static_cast<uint32_t>(h)}) PutLe(b, v, 4);
  PutLe(b, 1, 2);
  PutLe(b, bitsPerPixel, 2);
  for (uint32_t v : {compression, static_cast<uint32_t>(rows.size()), 0u, 0u, 0u, 0u}) PutLe(b, v, 4);
  return b + between + rows;
}

// A PSD in RGB mode with empty sections, then the compression and the data.
Bytes Psd(uint16_t channels, uint32_t w, uint32_t h, uint16_t compression, const Bytes& data) {
  Bytes b = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0};
  PutBe(b, channels, 2);
  PutBe(b, h, 4);
  PutBe(b, w, 4);
  PutBe(b, 8, 2);           // bits per channel
  PutBe(b, 3, 2);           // RGB
  b.resize(b.size() + 12);  // no colour mode data, image resources or layers
  PutBe(b, compression, 2);
  return b + data;
}

// A Softimage PIC: the header, chained packets of (encoding, channel bits)
// for 8-bit channels, then the rows.
Bytes Pic(uint16_t w, uint16_t h, const std::vector<std::pair<uint8_t, uint8_t>>& packets, const Bytes& rows) {
  Bytes b = {0x53, 0x80, 0xF6, 0x34};
  b.resize(88);
  b.insert(b.end(), {'P', 'I', 'C', 'T'});
  PutBe(b, w, 2);
  PutBe(b, h, 2);
  b.resize(b.size() + 8);  // ratio, fields, padding
  for (size_t i = 0; i < packets.size(); ++i)
    b.insert(b.end(), {uint8_t{i + 1 < packets.size()}, 8, packets[i].first, packets[i].second});
  return b + rows;
}

// Where the first segment of a JPEG marker starts, and where it ends.
std::pair<size_t, size_t> JpegSegment(const Bytes& jpg, uint8_t marker) {
  for (size_t at = 2; at + 3 < jpg.size(); at += 2 + (jpg[at + 2] << 8 | jpg[at + 3]))
    if (jpg[at + 1] == marker) return {at, at + 2 + (jpg[at + 2] << 8 | jpg[at + 3])};
  ADD_FAILURE() << "no marker " << int{marker};
  return {jpg.size(), jpg.size()};
}

// A JPEG up to the end of its first scan header, then the end-of-image marker.
Bytes JpegWithoutScanData(const Bytes& jpg) { return Cut(jpg, JpegSegment(jpg, 0xDA).second) + Bytes{0xFF, 0xD9}; }

// A JPEG without its first segment of Huffman tables.
Bytes JpegWithoutHuffmanTable(const Bytes& jpg) {
  const auto [start, end] = JpegSegment(jpg, 0xC4);
  return Cut(jpg, start) + Bytes(jpg.begin() + static_cast<long>(end), jpg.end());
}

// A JPEG carrying another in an APP1 segment, as a thumbnail is carried.
Bytes WithThumbnail(const Bytes& jpg, const Bytes& thumbnail) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE1};
  PutBe(b, static_cast<uint32_t>(thumbnail.size() + 2), 2);
  return b + thumbnail + Bytes(jpg.begin() + 2, jpg.end());
}

const Bytes kPalette = {255, 0, 0, 0, 255, 0, 0, 0, 255};  // three 24-bit entries
const Bytes kTgaFooter =
    Bytes(8, 0) + Bytes{'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};
// A 3 x 2 RLE TGA, 24-bit: a run of 4 across the rows, then 2 raw pixels.
const Bytes kTgaPackets = {0x83, 10, 20, 30, 0x01, 1, 2, 3, 4, 5, 6};
// Two rows of a 3 x 2 BMP, 24-bit: 9 bytes and 3 of padding each.
const Bytes kBmpRows24 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
const Bytes kBmpPalette = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0};
const Bytes kBmpRows8 = {0, 1, 2, 0, 2, 1, 0, 0};
const Bytes kBmpMasks565 = {0, 0xF8, 0, 0, 0xE0, 7, 0, 0, 0x1F, 0, 0, 0};
// A PSD's 3 channels of 3 x 2, a row table of 2-byte lengths, then each row
// as PackBits: 3 bytes as they are, and one run of 3.
const Bytes kPsdPackBits =
    Bytes{0, 4, 0, 2, 0, 4, 0, 2, 0, 4, 0, 2} + Bytes{2, 1, 2, 3, 254, 9, 2, 4, 5, 6, 254, 8, 2, 7, 8, 9, 254, 7};
const Bytes kPsdRaw = Bytes(18, 100);

}  // namespace

TEST(PictureData, FilesMustHoldThePixelsTheirHeadersDeclare) {
  const Bytes tga = FuzzSeed("small.tga"), jpg = FuzzSeed("small.jpg");
  struct Case {
    const char* name;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {"half of small.tga", Cut(tga, tga.size() / 2), false},
      {"TGA header of 4096 x 4096 x 32 alone", Tga(2, 4096, 4096, 32, {}), false},
      {"colour-mapped TGA without its last pixel", Tga(1, 2, 2, 8, {0, 1, 2}, kPalette), false},
      {"RLE TGA without its last packet", Tga(10, 3, 2, 24, Cut(kTgaPackets, 4)), false},
      {"RLE TGA cut inside its last packet", Tga(10, 3, 2, 24, Cut(kTgaPackets, 10)), false},
      {"BMP header of 4096 x 4096 x 32 alone", Bmp(4096, 4096, 32, 0, {}, {}), false},
      {"BMP a byte short of its last row", Bmp(3, 2, 24, 0, {}, Cut(kBmpRows24, 20)), false},
      {"palette BMP a byte short of its last row", Bmp(3, 2, 8, 0, kBmpPalette, Cut(kBmpRows8, 6)), false},
      {"PSD header of 4096 x 4096 alone", Psd(3, 4096, 4096, 0, {}), false},
      {"PSD a byte short", Psd(3, 3, 2, 0, Cut(kPsdRaw, 17)), false},
      {"PackBits PSD with its row table and no rows", Psd(3, 3, 2, 1, Bytes(12, 0)), false},
      {"PackBits PSD a byte short", Psd(3, 3, 2, 1, Cut(kPsdPackBits, kPsdPackBits.size() - 1)), false},
      {"PSD of no channels", Psd(0, 4096, 4096, 0, {}), false},
      {"PIC a byte short", Pic(3, 2, {{0, 0xE0}}, Bytes(17, 50)), false},
      {"PIC of a packet that holds no channel", Pic(4096, 4096, {{0, 0}}, {1}), false},
      {"JPEG cut before its end", Cut(jpg, jpg.size() - 5), false},
      {"JPEG with no scan data", JpegWithoutScanData(jpg), false},
      {"JPEG with no scan data behind a thumbnail", WithThumbnail(JpegWithoutScanData(jpg), jpg), false},
      {"JPEG whose scan uses a Huffman table it lacks", JpegWithoutHuffmanTable(jpg), false},

      {"small.tga", tga, true},
      {"TGA with a footer", tga + kTgaFooter, true},
      {"grey TGA", Tga(3, 2, 2, 8, {0, 85, 170, 255}), true},
      {"colour-mapped TGA", Tga(1, 2, 2, 8, {0, 1, 2, 1}, kPalette), true},
      {"RLE TGA with a run across rows", Tga(10, 3, 2, 24, kTgaPackets), true},
      {"BMP without its last row's padding", Bmp(3, 2, 24, 0, {}, Cut(kBmpRows24, 21)), true},
      {"top-down BMP", Bmp(3, -2, 24, 0, {}, kBmpRows24), true},
      {"palette BMP", Bmp(3, 2, 8, 0, kBmpPalette, kBmpRows8), true},
      {"BITFIELDS BMP, 16-bit", Bmp(2, 1, 16, 3, kBmpMasks565, {0, 0xF8, 0x1F, 0}), true},
      {"raw PSD", Psd(3, 3, 2, 0, kPsdRaw), true},
      {"PackBits PSD", Psd(3, 3, 2, 1, kPsdPackBits), true},
      {"raw PIC", Pic(3, 2, {{0, 0xE0}}, Bytes(18, 50)), true},
      {"PIC in runs, alpha apart",
       Pic(3, 2, {{1, 0xE0}, {0, 0x10}}, Bytes{3, 1, 2, 3, 7, 7, 7, 2, 4, 5, 6, 1, 7, 8, 9, 7, 7, 7}), true},
      {"mixed PIC with a long run",
       Pic(3, 2, {{2, 0xE0}}, Bytes{1, 1, 2, 3, 4, 5, 6, 128, 0, 1, 7, 8, 9, 130, 9, 9, 9}), true},
      {"small.jpg", jpg, true},
      {"progressive JPEG", FuzzSeed("progressive.jpg"), true},
      {"JPEG with a thumbnail", WithThumbnail(jpg, jpg), true},
  };
  for (const Case& c : cases) {
    Image im;
    EXPECT_EQ(Decodes(c.bytes, im), c.loads) << c.name;
  }
}
