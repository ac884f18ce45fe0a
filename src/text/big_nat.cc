/*
 * Does exact arithmetic in place on a number held as 32-bit limbs, passing a carry or borrow from
 * each limb to the next. Zero is the empty vector. BitLength and Compare take the limb count as a
 * measure of size, so a zero limb on top would mislead them; the two operations that make a number
 * smaller therefore end in Trim.
 */
#include "text/big_nat.h"

#include <bit>
#include <cstddef>

void BigNat::MultiplyAdd(std::uint32_t factor, std::uint32_t add) {
  // 64 bits are enough: (2^32 - 1)^2 plus a carry of 2^32 - 1 is (2^32 - 1) * 2^32.
  std::uint64_t carry = add;
  for (std::uint32_t& limb : limbs_) {
    carry += std::uint64_t{limb} * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigNat::MultiplyByPowerOfTen(std::int64_t power) {
  // 10^9 is the largest power of ten a 32-bit factor holds; 10^28 takes three steps here and one
  // below.
  for (; power >= 9; power -= 9) MultiplyAdd(1000000000, 0);
  for (; power > 0; --power) MultiplyAdd(10, 0);
}

void BigNat::ShiftLeft(std::int64_t bits) {
  if (limbs_.empty() || bits <= 0) return;
  limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
  const int rest = static_cast<int>(bits % 32);
  // A shift by 32 would not be defined.
  if (rest == 0) return;
  std::uint32_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint32_t next = limb >> (32 - rest);
    limb = (limb << rest) | carry;
    carry = next;
  }
  if (carry != 0) limbs_.push_back(carry);
}

void BigNat::ShiftRightOne() {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
    limbs_[i] = (limbs_[i] >> 1) | (high << 31);
  }
  Trim();
}

void BigNat::Subtract(const BigNat& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::int64_t d = std::int64_t{limbs_[i]} - borrow -
                           (i < other.limbs_.size() ? other.limbs_[i] : 0);
    borrow = d < 0 ? 1 : 0;
    // A negative d is at least -2^32, so adding 2^32 brings it back into a limb's range: 0 - 1
    // leaves 0xFFFFFFFF and a borrow.
    limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
  Trim();
}

std::int64_t BigNat::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<std::int64_t>(limbs_.size() - 1) * 32 +
         (32 - std::countl_zero(limbs_.back()));
}

int Compare(const BigNat& a, const BigNat& b) {
  if (a.limbs_.size() != b.limbs_.size()) {
    return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  }
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigNat::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}
