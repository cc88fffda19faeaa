// heap_in_use.h -- bytes of live heap blocks, whichever allocator the build
// has. glibc's uordblks alone leaves out the blocks malloc maps on their own
// (128 KiB and more), and under a sanitizer mallinfo2 reports nothing.
#pragma once

#include <malloc.h>

#include <cstddef>

#include "sanitized.h"

#ifdef DUSK_SANITIZED_BUILD
// The sanitizers' own count; g++ 12 ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
inline size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
inline size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}
#endif
