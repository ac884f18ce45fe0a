#ifndef KT2QUOR_TEXT_POWERS_OF_TEN_H_
#define KT2QUOR_TEXT_POWERS_OF_TEN_H_

#include <array>
#include <cstdint>

// The exact number paths work in 128-bit integers.
using Uint128 = unsigned __int128;

// 10^0 to 10^19, every power of ten that a uint64 holds.
inline constexpr int kLargestPowerOfTen = 19;
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, kLargestPowerOfTen + 1> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

#endif  // KT2QUOR_TEXT_POWERS_OF_TEN_H_
