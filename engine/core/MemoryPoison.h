// MemoryPoison: marks memory that a pool keeps for later as off limits to AddressSanitizer, so a
// use of a block after it went back to its free list is reported. Without the sanitizer the
// marks cost nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LR_POISON(p, n) ((void)(p), (void)(n))
#define LR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
