#ifndef KT2QUOR_BASE_PREFETCH_H_
#define KT2QUOR_BASE_PREFETCH_H_

// Asks the processor to bring the cache line that holds `address` into its
// cache for a read, without waiting for it: only a hint, which a compiler
// without the builtin drops.
inline void PrefetchForRead(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

#endif  // KT2QUOR_BASE_PREFETCH_H_
