// Decoding of WAV, MP3 and Ogg Vorbis from memory, damaged input, and the
// resampling pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/sound_decode.h"
#include "platform/wav_builder.h"

namespace {

using wav::Bytes;

// The path is built from `__FILE__`, so the fixtures are found whatever folder the tests run in. A
// file that cannot be opened gives an empty vector and no failure here, so a caller has to notice
// that itself.
Bytes Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct PcmCase {
  int channels;
  int bits;
  int rate;
};

// Each layout is written by the builder and read back. The ten values make 10 mono or 5 stereo
// frames, so the count has to stay even for the stereo cases to hold whole frames.
TEST(WavDecode, EveryPcmLayoutKeepsItsSamples) {
  const PcmCase cases[] = {{1, 8, 8000}, {2, 8, 11025}, {1, 16, 22050}, {2, 16, 44100}, {2, 16, 48000}, {1, 16, 96000}};
  // Multiples of 256 survive the trip through 8 bits unchanged.
  const std::vector<int16_t> values = {0, -32768, 32512, 256, -256, 1024, -1024, 0, 12800, -12800};
  for (const PcmCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bit, " << c.rate << " Hz");
    Bytes file = wav::Pcm(c.channels, c.bits, c.rate, values);
    DecodedSound s;
    ASSERT_TRUE(DecodeWav(file.data(), file.size(), s));
    EXPECT_EQ(s.channels, c.channels);
    EXPECT_EQ(s.rate, c.rate);
    EXPECT_EQ(s.Frames(), values.size() / c.channels);
    EXPECT_EQ(s.samples, values);
  }
}

TEST(WavDecode, EightBitIsUnsignedAroundTheMiddle) {
  Bytes file = wav::Riff({wav::Chunk("fmt ", wav::Fmt(1, 8, 8000)), wav::Chunk("data", {0, 128, 255, 127})});
  DecodedSound s;
  ASSERT_TRUE(DecodeWav(file.data(), file.size(), s));
  // Each byte b becomes (b - 128) * 256: 0 gives -32768, 128 gives 0, 255 gives 127 * 256 = 32512
  // and 127 gives -256.
  EXPECT_EQ(s.samples, (std::vector<int16_t>{-32768, 0, 32512, -256}));
}

// Chunks start on even offsets, so a reader must step over the 3-byte "LIST" body plus one pad
// byte. Stepping by the declared 3 alone would read the next chunk header one byte early.
TEST(WavDecode, SkipsOtherChunksIncludingOddSizedOnes) {
  const std::vector<int16_t> values = {100, -200, 300};
  // An odd "LIST" chunk with its pad byte, and an odd data chunk at the very
  // end whose pad byte is missing: a whole frame count is kept either way.
  Bytes padded = wav::Riff({wav::Chunk("LIST", {'a', 'b', 'c'}), wav::Chunk("fmt ", wav::Fmt(1, 16, 8000)),
                            wav::Chunk("fact", {1, 0, 0, 0}), wav::Chunk("data", wav::Samples(values, 16))});
  Bytes oddData = wav::Riff({wav::Chunk("fmt ", wav::Fmt(1, 8, 8000)), wav::Chunk("data", {128, 129, 130})});
  // Drops the pad byte after the three data bytes, leaving 12 + 8 + 16 + 8 + 3 = 47 bytes.
  oddData.pop_back();
  wav::Bytes riffFixed = oddData;
  // The RIFF size at offset 4 counts everything after the first 8 bytes, here 47 - 8 = 39.
  // Rewriting only its low byte is enough because the file is shorter than 256 bytes.
  riffFixed[4] = static_cast<uint8_t>(oddData.size() - 8);
  DecodedSound s;
  ASSERT_TRUE(DecodeWav(padded.data(), padded.size(), s));
  EXPECT_EQ(s.samples, values);
  ASSERT_TRUE(DecodeWav(riffFixed.data(), riffFixed.size(), s));
  EXPECT_EQ(s.Frames(), 3u);
}

TEST(WavDecode, ExtensiblePcmIsPcm) {
  // 0xFFFE is the extensible format tag: the real sample format then stands in the extension
  // appended below, and the decoder has to look there.
  Bytes fmt = wav::Fmt(2, 16, 44100, 0xFFFE);
  wav::Put16(fmt, 22);          // extension size
  wav::Put16(fmt, 16);          // valid bits
  wav::Put32(fmt, 3);           // channel mask
  wav::Put16(fmt, 1);           // PCM sub-format
  // These 14 bytes complete the sub-format identifier. With the valid bits (2), the mask (4) and
  // the format code (2) they make up the 22 bytes declared as the extension size.
  for (uint8_t b : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) fmt.push_back(b);
  Bytes file = wav::Riff({wav::Chunk("fmt ", fmt), wav::Chunk("data", wav::Samples({1, 2, 3, 4}, 16))});
  DecodedSound s;
  ASSERT_TRUE(DecodeWav(file.data(), file.size(), s));
  EXPECT_EQ(s.Frames(), 2u);
  // The sub-format code starts at offset 24: 16 bytes of basic format, then 2 for the extension
  // size, 2 for the valid bits and 4 for the mask. Nothing else changes, so the refusal can only
  // come from this code.
  fmt[24] = 3;  // float sub-format
  file = wav::Riff({wav::Chunk("fmt ", fmt), wav::Chunk("data", wav::Samples({1, 2, 3, 4}, 16))});
  EXPECT_FALSE(DecodeWav(file.data(), file.size(), s));
}

// Takes its bytes by value, so the shared `good` and `stereo` files stay whole for the other
// cases.
Bytes Truncated(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

Bytes Appended(Bytes b, const Bytes& tail) {
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// Sizes a streaming recorder leaves, files cut short, and what stays refused.
TEST(WavDecode, DeclaredSizesCutFilesAndRefusedForms) {
  const std::vector<int16_t> values = {1, 2, 3, 4, 5, 6};
  const Bytes fmt = wav::Fmt(1, 16, 22050);
  const Bytes data = wav::Samples(values, 16);
  const Bytes good = wav::Riff({wav::Chunk("fmt ", fmt), wav::Chunk("data", data)});
  const Bytes stereo = wav::Pcm(2, 16, 22050, values);
  // Builds the `good` file with other declared sizes while the real bytes stay the same. The
  // parameters are 64 bits wide so that 0xFFFFFFFF remains 4294967295 and differs from -1, which
  // the cases pass for a size they leave alone.
  auto sized = [&](int64_t riffSize, int64_t dataSize) {
    return wav::Riff({wav::Chunk("fmt ", fmt), wav::Chunk("data", data, dataSize)}, riffSize);
  };
  Bytes shortFmt = fmt;
  // Fourteen bytes end just before the bits-per-sample field at offset 14.
  shortFmt.resize(14);
  Bytes badAlign = fmt;
  // Offset 12 holds the block size. A mono 16-bit frame takes 2 bytes, so 4 contradicts the other
  // fields.
  badAlign[12] = 4;
  struct Case {
    const char* what;
    Bytes file;
    size_t frames;  // 0: refused
  };
  // `good` is 12 + 8 + 16 + 8 + 12 = 56 bytes. Cutting 1 byte leaves 11 sample bytes, or 5 whole
  // frames; cutting 3 leaves 9, or 4 frames. The stereo file has three 4-byte frames, so losing 2
  // bytes leaves 2. In the appended case the RIFF size of 48 ends the file at byte 56, which shuts
  // out the four extra bytes although the data size is unbounded.
  const Case cases[] = {
      {"true sizes", good, 6},
      {"streamed: both sizes 0xFFFFFFFF", sized(0xFFFFFFFF, 0xFFFFFFFF), 6},
      {"both sizes 0", sized(0, 0), 6},
      {"RIFF size beyond the file", sized(0xFFFFFFF0, -1), 6},
      {"data size beyond the file", sized(-1, 0xFFFFFFF0), 6},
      {"streamed, then cut inside a sample", Truncated(sized(0xFFFFFFFF, 0xFFFFFFFF), good.size() - 1), 5},
      {"cut inside the samples", Truncated(good, good.size() - 3), 4},
      {"stereo cut inside a frame", Truncated(stereo, stereo.size() - 2), 2},
      {"a true RIFF size still bounds the data", Appended(sized(good.size() - 8, 0xFFFFFFFF), {7, 0, 8, 0}), 6},
      {"empty", {}, 0},
      {"only the RIFF tag", {'R', 'I', 'F', 'F'}, 0},
      {"not WAVE", [&] { Bytes b = good; b[8] = 'A'; return b; }(), 0},
      {"cut inside a chunk header", Truncated(good, 12 + 8 + 16 + 4), 0},
      {"cut before the first sample", Truncated(good, 12 + 8 + 16 + 8), 0},
      {"huge length of another chunk", wav::Riff({wav::Chunk("LIST", {1, 2}, 0xFFFFFFFE), wav::Chunk("fmt ", fmt), wav::Chunk("data", data)}), 0},
      {"fmt after data", wav::Riff({wav::Chunk("data", data), wav::Chunk("fmt ", fmt)}), 0},
      {"no fmt", wav::Riff({wav::Chunk("data", data)}), 0},
      {"no fmt, data streamed", wav::Riff({wav::Chunk("data", data, 0xFFFFFFFF)}, 0xFFFFFFFF), 0},
      {"no data", wav::Riff({wav::Chunk("fmt ", fmt)}), 0},
      {"fmt shorter than 16 bytes", wav::Riff({wav::Chunk("fmt ", shortFmt), wav::Chunk("data", data)}), 0},
      {"no whole frame", wav::Riff({wav::Chunk("fmt ", fmt), wav::Chunk("data", {1})}), 0},
      {"empty data", wav::Riff({wav::Chunk("fmt ", fmt), wav::Chunk("data", {})}), 0},
      {"24 bit", wav::Riff({wav::Chunk("fmt ", wav::Fmt(1, 24, 22050)), wav::Chunk("data", data)}), 0},
      {"3 channels", wav::Riff({wav::Chunk("fmt ", wav::Fmt(3, 16, 22050)), wav::Chunk("data", data)}), 0},
      {"0 channels", wav::Riff({wav::Chunk("fmt ", wav::Fmt(0, 16, 22050)), wav::Chunk("data", data)}), 0},
      {"float samples", wav::Riff({wav::Chunk("fmt ", wav::Fmt(1, 16, 22050, 3)), wav::Chunk("data", data)}), 0},
      {"block size not the frame size", wav::Riff({wav::Chunk("fmt ", badAlign), wav::Chunk("data", data)}), 0},
      {"rate 0", wav::Riff({wav::Chunk("fmt ", wav::Fmt(1, 16, 0)), wav::Chunk("data", data)}), 0},
      {"absurd rate", wav::Riff({wav::Chunk("fmt ", wav::Fmt(1, 16, 2000000000)), wav::Chunk("data", data)}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedSound s;
    EXPECT_EQ(DecodeWav(c.file.data(), c.file.size(), s), c.frames > 0);
    // For a refused file this also requires that the fresh `s` still reports no frames.
    EXPECT_EQ(s.Frames(), c.frames);
    // What is read is the start of the samples, never bytes after them.
    EXPECT_EQ(s.samples, std::vector<int16_t>(values.begin(), values.begin() + s.samples.size()));
    // The general entry point must agree with the WAV decoder: a WAV refused above may not be
    // accepted by way of another format.
    EXPECT_EQ(DecodeSound(c.file.data(), c.file.size(), s), c.frames > 0);
  }
}

struct FixtureCase {
  const char* file;
  int channels;
  int rate;
};
// A new entry has to keep to half a second for mono and a quarter for stereo, because `ToneFrames`
// derives the length from the channel count. All four come to 11025 frames: 22050 / 2 and 44100 /
// 4.
const FixtureCase kCompressed[] = {
    {"tone_mono_22050.mp3", 1, 22050},
    {"tone_stereo_44100.mp3", 2, 44100},
    {"tone_mono_22050.ogg", 1, 22050},
    {"tone_stereo_44100.ogg", 2, 44100},
};

// Encoded from 0.5 s (mono) and 0.25 s (stereo) tones; an MP3 decoder may keep
// up to two frames of encoder delay and padding.
size_t ToneFrames(const FixtureCase& c) { return c.channels == 1 ? c.rate / 2 : c.rate / 4; }

TEST(CompressedDecode, FixturesDecodeWholeByContent) {
  for (const FixtureCase& c : kCompressed) {
    SCOPED_TRACE(c.file);
    Bytes file = Fixture(c.file);
    // Separates a missing fixture from a decoder that refuses a good one.
    ASSERT_FALSE(file.empty());
    DecodedSound s;
    ASSERT_TRUE(DecodeSound(file.data(), file.size(), s));
    EXPECT_EQ(s.channels, c.channels);
    EXPECT_EQ(s.rate, c.rate);
    EXPECT_GE(s.Frames(), ToneFrames(c));
    // With 11025 frames expected, anything up to 11025 + 2304 = 13329 passes.
    EXPECT_LE(s.Frames(), ToneFrames(c) + 2 * 1152);
    // A tone, not silence: the loudest sample is near the encoded 0.5 of full scale.
    int16_t peak = 0;
    // Only positive samples can raise the peak, since it starts at 0. Half of full scale is about
    // 16384, and the limits below leave room on both sides for the loss of compression.
    for (int16_t v : s.samples) peak = std::max<int16_t>(peak, v);
    EXPECT_GT(peak, 12000);
    EXPECT_LT(peak, 20000);
  }
}

TEST(CompressedDecode, EachDecoderRefusesTheOthersAndGarbage) {
  Bytes mp3 = Fixture("tone_mono_22050.mp3");
  Bytes ogg = Fixture("tone_mono_22050.ogg");
  Bytes pcm = wav::Pcm(1, 16, 8000, {1, 2, 3});
  Bytes noise(3000);
  // The shift applies to the whole product before the cast keeps its low byte: i = 1 gives 7919 >>
  // 3 = 989, stored as 221. The noise is therefore the same on every run.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 >> 3);
  DecodedSound s;
  EXPECT_FALSE(DecodeOgg(mp3.data(), mp3.size(), s));
  EXPECT_FALSE(DecodeOgg(pcm.data(), pcm.size(), s));
  EXPECT_FALSE(DecodeMp3(ogg.data(), ogg.size(), s));
  EXPECT_FALSE(DecodeMp3(pcm.data(), pcm.size(), s));
  EXPECT_FALSE(DecodeWav(mp3.data(), mp3.size(), s));
  EXPECT_FALSE(DecodeSound(noise.data(), noise.size(), s));
  // No data at all must be refused as well, without reading through the null pointer.
  EXPECT_FALSE(DecodeSound(nullptr, 0, s));
}

TEST(CompressedDecode, DamagedStreamsGiveNothingOrLess) {
  for (const FixtureCase& c : kCompressed) {
    SCOPED_TRACE(c.file);
    Bytes whole = Fixture(c.file);
    DecodedSound full;
    ASSERT_TRUE(DecodeSound(whole.data(), whole.size(), full));
    // Cut anywhere: refused, or a shorter sound of the same format.
    for (size_t n : {size_t{0}, size_t{3}, size_t{40}, size_t{400}, whole.size() / 2, whole.size() - 1}) {
      Bytes cut(whole.begin(), whole.begin() + n);
      DecodedSound s;
      // Refusal is a valid outcome for a cut file, so the checks apply only when something was
      // decoded.
      if (DecodeSound(cut.data(), cut.size(), s)) {
        EXPECT_EQ(s.channels, full.channels) << n;
        EXPECT_LE(s.Frames(), full.Frames()) << n;
      }
    }
    // The header kept and the body scrambled: never longer than the original.
    Bytes scrambled = whole;
    // Starting at 64 spares the beginning of the file. The XOR mask is not zero, so every third
    // byte from there on really changes.
    for (size_t i = 64; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
    DecodedSound s;
    if (DecodeSound(scrambled.data(), scrambled.size(), s)) {
      // Damage may shift where frames are found, so one extra frame of 1152 samples is tolerated.
      EXPECT_LE(s.Frames(), full.Frames() + 1152);
    }
  }
}

TEST(CompressedDecode, CutOggBeforeItsAudioIsRefused) {
  Bytes ogg = Fixture("tone_mono_22050.ogg");
  for (size_t n : {size_t{28}, size_t{200}, ogg.size() / 2}) {
    DecodedSound s;
    // Stricter than the cuts in the test before: here even half of the file has to be refused, not
    // decoded to a shorter sound. The whole buffer is passed with a smaller size, so the decoder
    // must go by `n`.
    EXPECT_FALSE(DecodeOgg(ogg.data(), n, s)) << n;
  }
}

TEST(CompressedDecode, Mp3ThatChangesFormatMidwayStopsAtTheChange) {
  Bytes mono = Fixture("tone_mono_22050.mp3");
  Bytes stereo = Fixture("tone_stereo_44100.mp3");
  Bytes stitched = mono;
  stitched.insert(stitched.end(), stereo.begin(), stereo.end());
  DecodedSound first;
  DecodedSound s;
  ASSERT_TRUE(DecodeMp3(mono.data(), mono.size(), first));
  // The change of format is not an error: the call succeeds and keeps what came before it.
  // Matching the frame count of the mono file alone shows that nothing of the stereo part was
  // added.
  ASSERT_TRUE(DecodeMp3(stitched.data(), stitched.size(), s));
  EXPECT_EQ(s.channels, 1);
  EXPECT_EQ(s.rate, 22050);
  EXPECT_EQ(s.Frames(), first.Frames());
}

// Sign changes per channel over the whole sound: twice the tone's cycles.
size_t Crossings(const DecodedSound& s, int channel) {
  size_t n = 0;
  for (size_t i = 1; i < s.Frames(); ++i) {
    // Samples are interleaved, so a channel's value in frame i is at i * channels + channel. Zero
    // counts as not negative: 5, 0, -3, -1, 2 has two changes, and a silent channel has none.
    if ((s.samples[(i - 1) * s.channels + channel] < 0) != (s.samples[i * s.channels + channel] < 0)) ++n;
  }
  return n;
}

TEST(Resample, FrameCountFollowsTheRateRatioAndTheToneStays) {
  struct Case {
    int from;
    int to;
    size_t frames;
    int channels;
  };
  // The 1103-frame case is the one whose result is not a whole number: 1103 * 48000 / 11025 is
  // about 4802.2, and 4802 frames are expected.
  const Case cases[] = {{22050, 44100, 11025, 1}, {8000, 44100, 4000, 2}, {48000, 44100, 24000, 2},
                        {44100, 22050, 22050, 1}, {11025, 48000, 1103, 1}, {96000, 44100, 9600, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    DecodedSound s;
    s.channels = c.channels;
    s.rate = c.from;
    s.samples = wav::Tone(c.frames, c.channels, 300, c.from);
    if (c.channels == 2) {
      for (size_t i = 1; i < s.samples.size(); i += 2) s.samples[i] = 0;  // right channel silent
    }
    // Has to be counted first, because `ResampleSound` replaces the samples in place.
    size_t before = Crossings(s, 0);
    ASSERT_TRUE(ResampleSound(s, c.to));
    EXPECT_EQ(s.rate, c.to);
    EXPECT_EQ(s.channels, c.channels);
    // Adding half the source rate before dividing rounds to the nearest frame.
    EXPECT_EQ(s.Frames(), (c.frames * c.to + c.from / 2) / c.from);
    // A tone that kept its pitch and length keeps its number of sign changes; the margin of 4
    // covers the ends of the sound.
    EXPECT_NEAR(static_cast<double>(Crossings(s, 0)), static_cast<double>(before), 4.0);
    if (c.channels == 2) {
      int16_t rightPeak = 0;
      // The right channel went in silent, so a loud sample here would mean that the left one
      // leaked into it.
      for (size_t i = 1; i < s.samples.size(); i += 2) rightPeak = std::max<int16_t>(rightPeak, std::abs(s.samples[i]));
      EXPECT_LT(rightPeak, 200);
    }
  }
}

TEST(Resample, SameRateLeavesTheSamples) {
  DecodedSound s;
  s.channels = 1;
  s.rate = 44100;
  s.samples = {1, 2, 3};
  ASSERT_TRUE(ResampleSound(s, 44100));
  EXPECT_EQ(s.samples, (std::vector<int16_t>{1, 2, 3}));
}

TEST(Resample, RefusesAResultBeyondTheCap) {
  DecodedSound s;
  s.channels = 2;
  s.rate = kMinSoundRate;
  // Within the cap now, 44 times longer after resampling.
  s.samples.assign(kMaxSoundSamples / 40, 0);
  EXPECT_FALSE(ResampleSound(s, 44100));
}

}  // namespace
