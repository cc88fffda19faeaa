// picture_size.cpp -- each format's pixel data measured from its header by the
// format's published layout, before the general decoder sees the file.
#include "common/picture_size.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/image_store.h"

namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be16(const uint8_t* p) { return p[0] << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }

// Sides past any image's are refused before the sizes below are multiplied.
bool SideAllowed(uint64_t side) { return side >= 1 && side <= kMaxImageSide; }

// A run-length packet as its header byte(s) give it.
struct Packet {
  uint64_t header;  // bytes before its pixel values
  uint64_t pixels;  // pixels it covers
  bool repeated;    // one value for them all, or one each
};

// Follows packets from `at` until they cover `pixels` pixels of `pixelBytes`
// each; `read` reads a packet's header from the bytes left. False when the
// file ends first. A last packet may cover more than the pixels needed.
template <typename Read>
bool PacketsCover(const uint8_t* bytes, size_t size, uint64_t& at, uint64_t pixels, uint64_t pixelBytes, Read read) {
  while (pixels > 0) {
    if (at >= size) return false;
    const Packet p = read(bytes + at, size - at);
    const uint64_t covered = std::min(p.pixels, pixels);
    at += p.header + (p.repeated ? 1 : covered) * pixelBytes;
    pixels -= covered;
  }
  return at <= size;
}

// Rows from the offset the file header gives, each padded to whole 32-bit
// words, bottom-up or (a negative height) top-down. Some writers leave out
// the last row's padding.
bool BmpHolds(const uint8_t* b, size_t size) {
  if (size < 26) return false;
  const bool core = Le32(b + 14) == 12;  // the first header, with 16-bit fields
  if (!core && size < 30) return false;
  const int64_t w = core ? int64_t{Le16(b + 18)} : static_cast<int32_t>(Le32(b + 18));
  const int64_t h = core ? int64_t{Le16(b + 20)} : static_cast<int32_t>(Le32(b + 22));
  const uint64_t bitsPerPixel = Le16(b + (core ? 24 : 28)), rows = h < 0 ? -h : h;
  if (w < 1 || !SideAllowed(w) || !SideAllowed(rows) || bitsPerPixel == 0) return false;
  const uint64_t rowBytes = (w * bitsPerPixel + 7) / 8, stride = (w * bitsPerPixel + 31) / 32 * 4;
  return Le32(b + 10) + (rows - 1) * stride + rowBytes <= size;
}

// The 18-byte header, the image ID, the colour map when there is one, then
// the pixels: raw, or (types 9 to 11) in packets that may run across rows.
bool TgaHolds(const uint8_t* b, size_t size) {
  if (size < 18) return false;
  const unsigned type = b[2], kind = type & ~8u;  // 1 colour-mapped, 2 true colour, 3 grey
  const uint64_t pixelBytes = (b[16] + 7u) / 8, pixels = uint64_t{Le16(b + 12)} * Le16(b + 14);
  if (kind < 1 || kind > 3 || pixelBytes == 0) return false;
  uint64_t at = 18 + b[0];
  if (b[1] == 1) at += uint64_t{Le16(b + 5)} * ((b[7] + 7u) / 8);
  if (type == kind) return at + pixels * pixelBytes <= size;
  return PacketsCover(b, size, at, pixels, pixelBytes, [](const uint8_t* p, size_t) {
    return Packet{1, (p[0] & 0x7Fu) + 1, (p[0] & 0x80) != 0};
  });
}

// A 26-byte header, three sections that give their own lengths, then each
// channel's rows in turn: raw, or PackBits after a table of the rows'
// lengths. The general decoder follows the packets, not the table.
bool PsdHolds(const uint8_t* b, size_t size) {
  if (size < 26) return false;
  const uint64_t channels = Be16(b + 12), h = Be32(b + 14), w = Be32(b + 18), depth = Be16(b + 22);
  if (channels == 0 || !SideAllowed(w) || !SideAllowed(h) || depth == 0) return false;
  uint64_t at = 26;
  for (int section = 0; section < 3; ++section) {
    if (at + 4 > size) return false;
    at += 4 + uint64_t{Be32(b + at)};
  }
  if (at + 2 > size) return false;
  const unsigned compression = Be16(b + at);
  const uint64_t rows = channels * h, rowBytes = (w * depth + 7) / 8;
  at += 2;
  if (compression == 0) return at + rows * rowBytes <= size;
  if (compression != 1) return false;
  at += 2 * rows;
  return PacketsCover(b, size, at, rows * rowBytes, 1, [](const uint8_t* p, size_t) {
    const unsigned n = p[0];  // n + 1 bytes as they are, 257 - n copies of one, or none (128)
    if (n < 128) return Packet{1, n + 1, false};
    return n == 128 ? Packet{1, 0, false} : Packet{1, 257 - n, true};
  });
}

// Where a scan's entropy-coded data ends: at the next marker other than a
// restart marker (a 0xFF of the data itself is followed by 0).
size_t ScanDataEnd(const uint8_t* b, size_t size, size_t at) {
  while (at + 1 < size && !(b[at] == 0xFF && b[at + 1] != 0 && (b[at + 1] & 0xF8) != 0xD0)) ++at;
  return at;
}

// The segments and scans in turn. The first scan codes each 8 x 8 block it
// covers in at least one bit, and it covers at least one block per coded unit
// of the frame. Each scan's Huffman tables must come before it: the general
// decoder reads a missing one from uninitialised memory.
bool JpegHolds(const uint8_t* b, size_t size) {
  uint64_t blocks = 0;
  bool progressive = false, scanned = false;
  unsigned tables = 0;  // bit 4 x class (0 DC, 1 AC) + id for each table defined
  auto defined = [&](unsigned tableClass, unsigned id) { return id < 4 && (tables >> (4 * tableClass + id) & 1); };
  size_t at = 2;
  while (at + 4 <= size && b[at] == 0xFF && b[at + 1] != 0xD9) {
    const unsigned marker = b[at + 1];
    if (marker == 0xFF) {  // a fill byte before the marker
      ++at;
      continue;
    }
    const size_t end = at + 2 + Be16(b + at + 2);
    if (end > size) return false;
    if (marker == 0xC4) {
      for (size_t t = at + 4; t + 17 <= end;) {
        if (b[t] >> 4 < 2 && (b[t] & 15) < 4) tables |= 1u << (4 * (b[t] >> 4) + (b[t] & 15));
        size_t codes = 0;
        for (int length = 1; length <= 16; ++length) codes += b[t + length];
        t += 17 + codes;
      }
    } else if (marker >= 0xC0 && marker <= 0xC2 && end >= at + 10) {  // the frame: baseline, extended, progressive
      progressive = marker == 0xC2;
      unsigned hMax = 1, vMax = 1;
      for (size_t c = at + 11; c < end; c += 3) {
        hMax = std::max(hMax, unsigned{b[c]} >> 4);
        vMax = std::max(vMax, b[c] & 15u);
      }
      auto units = [](unsigned side, unsigned sampling) { return (side + 8 * sampling - 1) / (8 * sampling); };
      blocks = uint64_t{units(Be16(b + at + 7), hMax)} * units(Be16(b + at + 5), vMax);
    } else if (marker == 0xDA) {
      if (end < at + 5) return false;
      // After the components: the first and last coefficient, the approximation.
      const size_t spectrum = at + 5 + 2 * size_t{b[at + 4]};
      if (spectrum + 3 > end) return false;
      // A progressive scan codes the DC coefficients (a first pass of them
      // with DC tables) or a band of AC ones; a sequential scan both.
      const bool dc = !progressive || (b[spectrum] == 0 && b[spectrum + 2] >> 4 == 0);
      const bool ac = !progressive || b[spectrum + 1] > 0;
      for (size_t c = at + 6; c < spectrum; c += 2)
        if ((dc && !defined(0, b[c] >> 4)) || (ac && !defined(1, b[c] & 15u))) return false;
      const size_t data = ScanDataEnd(b, size, end);
      if (!scanned && (blocks == 0 || (data - end) * 8 < blocks)) return false;
      scanned = true;
      at = data;
      continue;
    }
    at = end;
  }
  return scanned;
}

// A 104-byte header, then chained packets (the general decoder takes up to
// 10) that each give an encoding and the channels they hold; each row then
// holds every packet's share in turn.
bool PicHolds(const uint8_t* b, size_t size) {
  if (size < 104) return false;
  const uint64_t w = Be16(b + 92), h = Be16(b + 94);
  struct Share {
    unsigned encoding;
    unsigned pixelBytes;  // one per channel: red, green, blue, alpha bits
  } shares[10];
  size_t count = 0;
  for (bool chained = true; chained; ++count) {
    const uint64_t at = 104 + 4 * count;
    if (count == 10 || at + 4 > size) return false;
    chained = b[at] != 0;
    shares[count] = {b[at + 2], static_cast<unsigned>(std::popcount(b[at + 3] & 0xF0u))};
    if (shares[count].encoding > 2 || shares[count].pixelBytes == 0) return false;
  }
  uint64_t at = 104 + 4 * count;
  for (uint64_t row = 0; row < h; ++row) {
    for (size_t i = 0; i < count; ++i) {
      const unsigned encoding = shares[i].encoding;
      auto read = [encoding, w](const uint8_t* p, size_t left) {
        if (encoding == 0) return Packet{0, w, false};        // the row's pixels as they are
        if (encoding == 1) return Packet{1, p[0], true};      // runs: a count and a value
        if (p[0] < 128) return Packet{1, p[0] + 1u, false};   // mixed: pixels as they are,
        if (p[0] > 128) return Packet{1, p[0] - 127u, true};  // a short run,
        return Packet{3, left < 3 ? 0u : Be16(p + 1), true};  // or a run with a 16-bit count
      };
      if (!PacketsCover(b, size, at, w, shares[i].pixelBytes, read)) return false;
    }
  }
  return true;
}

}  // namespace

bool HoldsDeclaredPicture(const uint8_t* bytes, size_t size) {
  auto startsWith = [&](const char* magic) {
    const size_t n = std::strlen(magic);
    return size >= n && std::memcmp(bytes, magic, n) == 0;
  };
  if (startsWith("BM")) return BmpHolds(bytes, size);
  if (startsWith("8BPS")) return PsdHolds(bytes, size);
  if (startsWith("\xFF\xD8")) return JpegHolds(bytes, size);
  if (startsWith("\x53\x80\xF6\x34")) return PicHolds(bytes, size);
  return TgaHolds(bytes, size);
}
