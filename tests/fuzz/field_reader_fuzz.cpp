// field_reader_fuzz.cpp -- the text-file field reader on arbitrary bytes: the
// first byte picks the order of text and number reads, the rest is the file.
// Every read must stay inside the data and consume at least one byte.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint8_t pattern = data[0];
  std::span<const uint8_t> file(data + 1, size - 1);
  size_t pos = 0;
  for (unsigned read = 0;; ++read) {
    size_t before = pos;
    bool got;
    if (pattern >> (read % 8) & 1) {
      double value = 0;
      got = ReadNumberField(file, pos, value);
      // A number field's value comes from its bytes: never NaN.
      if (got && value != value) __builtin_trap();
    } else {
      ByteString text;
      got = ReadTextField(file, pos, text);
      if (got && text.size() > file.size()) __builtin_trap();
    }
    if (pos > file.size()) __builtin_trap();
    if (!got) break;
    if (pos <= before) __builtin_trap();
  }
  return 0;
}
