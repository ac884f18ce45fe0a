#ifndef KT2QUOR_BASE_PREFETCH_H_
#define KT2QUOR_BASE_PREFETCH_H_

// Asks the processor to bring the cache line that holds `address` into its
// cache for a read, without waiting for it: only a hint. The compilers the
// converter is built with (g++, and clang for the fuzzers) all have it.
inline void PrefetchForRead(const void* address) {
  __builtin_prefetch(address);
}

#endif  // KT2QUOR_BASE_PREFETCH_H_
