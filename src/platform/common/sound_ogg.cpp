// sound_ogg.cpp -- Ogg Vorbis decoded from memory with libvorbisfile (the
// stb_vorbis copy here frees wild pointers on malformed headers). Channels,
// rate and length of every link are checked before any decoding.
#include <algorithm>
#include <cstdio>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "common/sound_decode.h"

namespace {

// The file in memory as vorbisfile's data source.
struct MemoryFile {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t ReadMemory(void* to, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (f->size - f->at) / size);
  if (n) std::memcpy(to, f->data + f->at, n * size);
  f->at += n * size;
  return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->at)
                                                                 : static_cast<ogg_int64_t>(f->size);
  if (offset < -base || offset > static_cast<ogg_int64_t>(f->size) - base) return -1;
  f->at = static_cast<size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

// Bytes asked of the decoder per call.
constexpr int kChunkBytes = 16 * 1024;

// Every link of a chained stream has one format and the total length fits.
bool CheckHeaders(OggVorbis_File& vf, int& channels, int& rate) {
  long links = ov_streams(&vf);
  for (long i = 0; i < links; ++i) {
    const vorbis_info* info = ov_info(&vf, static_cast<int>(i));
    if (!info) return false;
    if (i == 0) {
      channels = info->channels;
      rate = info->rate < kMinSoundRate || info->rate > kMaxSoundRate ? 0 : static_cast<int>(info->rate);
    }
    if (info->channels != channels || info->rate != rate) return false;
  }
  if (links < 1 || channels < 1 || channels > 2 || rate == 0) return false;
  ogg_int64_t frames = ov_pcm_total(&vf, -1);
  return frames > 0 && static_cast<uint64_t>(frames) <= kMaxSoundSamples / channels;
}

}  // namespace

bool DecodeOgg(const uint8_t* data, size_t size, DecodedSound& out) {
  out = {};
  MemoryFile file{data, size, 0};
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  // A failed open has already released what it took.
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
  int channels = 0;
  int rate = 0;
  bool ok = CheckHeaders(vf, channels, rate);
  size_t bytes = 0;  // decoded so far
  const size_t maxBytes = kMaxSoundSamples * sizeof(int16_t);
  while (ok) {
    if (bytes + kChunkBytes > maxBytes) {
      ok = false;
      break;
    }
    out.samples.resize((bytes + kChunkBytes) / sizeof(int16_t));
    int section = 0;
    long got = ov_read(&vf, reinterpret_cast<char*>(out.samples.data()) + bytes, kChunkBytes, 0, 2, 1, &section);
    if (got == 0) break;
    // A hole (a lost or damaged page) is skipped; any other error refuses the file.
    if (got == OV_HOLE) continue;
    if (got < 0) ok = false;
    if (got > 0) bytes += static_cast<size_t>(got);
  }
  ov_clear(&vf);
  out.samples.resize(bytes / sizeof(int16_t) / std::max(channels, 1) * std::max(channels, 1));
  if (!ok || out.samples.empty()) {
    out = {};
    return false;
  }
  out.channels = channels;
  out.rate = rate;
  return true;
}
