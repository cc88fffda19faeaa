// sound_mp3.cpp -- MP3 decoded from memory frame by frame with libmpg123. The
// stream is opened so that its format cannot change midway, and always yields
// signed 16-bit samples.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/sound_decode.h"

namespace {

// Input handed to the decoder per request for more.
constexpr size_t kFeedBytes = 64 * 1024;

struct HandleCloser {
  void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

Mp3Handle OpenFeed() {
  // mpg123_init is only needed by libraries older than 1.27; it is harmless here.
  static const bool initialised = mpg123_init() == MPG123_OK;
  if (!initialised) return nullptr;
  Mp3Handle h(mpg123_new(nullptr, nullptr));
  if (!h) return nullptr;
  if (mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0) != MPG123_OK ||
      mpg123_format_none(h.get()) != MPG123_OK) {
    return nullptr;
  }
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) {
    if (mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
      return nullptr;
    }
  }
  if (mpg123_open_feed(h.get()) != MPG123_OK) return nullptr;
  return h;
}

}  // namespace

bool DecodeMp3(const uint8_t* data, size_t size, DecodedSound& out) {
  out = {};
  Mp3Handle h = OpenFeed();
  if (!h) return false;
  size_t fed = 0;
  bool haveFormat = false;
  bool failed = false;
  // A truncated last frame just ends the sound; a decoder error, a second
  // format (a stream stitched from others) or too many samples refuse it.
  for (;;) {
    off_t frameNumber = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    int rc = mpg123_decode_frame(h.get(), &frameNumber, &audio, &bytes);
    if (rc == MPG123_NEED_MORE) {
      if (fed == size) break;
      size_t n = std::min(kFeedBytes, size - fed);
      if (mpg123_feed(h.get(), data + fed, n) != MPG123_OK) {
        failed = true;
        break;
      }
      fed += n;
    } else if (rc == MPG123_DONE) {
      break;
    } else if (rc == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0;
      int encoding = 0;
      failed = haveFormat || mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK ||
               encoding != MPG123_ENC_SIGNED_16 || channels < 1 || channels > 2 || rate < kMinSoundRate ||
               rate > kMaxSoundRate;
      if (failed) break;
      out.channels = channels;
      out.rate = static_cast<int>(rate);
      haveFormat = true;
    } else if (rc != MPG123_OK || !haveFormat) {
      failed = true;
      break;
    } else if (bytes > 0) {
      size_t values = bytes / sizeof(int16_t);
      if (values > kMaxSoundSamples - out.samples.size()) {
        failed = true;
        break;
      }
      size_t at = out.samples.size();
      out.samples.resize(at + values);
      std::memcpy(out.samples.data() + at, audio, values * sizeof(int16_t));
    }
  }
  if (failed || !haveFormat || out.Frames() == 0) {
    out = {};
    return false;
  }
  out.samples.resize(out.Frames() * out.channels);
  return true;
}
