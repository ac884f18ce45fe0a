#ifndef KT2QUOR_TEXT_BIG_NAT_H_
#define KT2QUOR_TEXT_BIG_NAT_H_

#include <cstdint>
#include <vector>

// An unsigned integer of any size, in 32-bit limbs, least significant
// first and no zero limb on top; just enough arithmetic for
// ExactStrToReal to divide one decimal number by another exactly.
class BigNat {
 public:
  explicit BigNat(std::uint32_t v) {
    if (v != 0) limbs_.push_back(v);
  }

  // *this = *this * factor + add.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t add);

  // *this *= 10^power; nothing for a power of 0 or less.
  void MultiplyByPowerOfTen(std::int64_t power);

  // *this *= 2^bits; nothing for 0 bits or less.
  void ShiftLeft(std::int64_t bits);

  // *this /= 2, rounded down.
  void ShiftRightOne();

  // *this -= other; requires *this >= other.
  void Subtract(const BigNat& other);

  // The number of bits up to the highest one set: 0 for 0, 3 for 5.
  std::int64_t BitLength() const;

  // -1, 0 or 1 as a is less than, equal to or greater than b.
  friend int Compare(const BigNat& a, const BigNat& b);

 private:
  void Trim();

  std::vector<std::uint32_t> limbs_;
};

#endif  // KT2QUOR_TEXT_BIG_NAT_H_
