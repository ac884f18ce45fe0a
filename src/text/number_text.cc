#include "text/number_text.h"

void NumberText::PrependDigits(Uint128 v) {
  // 19 digits at a time, each chunk in 64-bit arithmetic.
  constexpr std::uint64_t kChunk = kPowersOfTen[kLargestPowerOfTen];
  while (v > UINT64_MAX) {
    auto chunk = static_cast<std::uint64_t>(v % kChunk);
    PrependLastDigits(chunk, kLargestPowerOfTen);
    v /= kChunk;
  }
  PrependDigits(static_cast<std::uint64_t>(v));
}
