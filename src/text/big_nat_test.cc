/*
 * Runs each operation on a BigNat and on a 128-bit integer and has ExpectValue hold the two
 * results together. Starting and expected values mostly come from Of, which itself relies on
 * MultiplyAdd, and are judged by Compare, so a fault in either can show in tests of other
 * operations. Operands are chosen so that the 128-bit side never wraps, since a wrapped result
 * would be a wrong expectation.
 */
#include "text/big_nat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "number_testing.h"
#include "text/powers_of_ten.h"

// BigNat held to 128-bit arithmetic on values of up to four limbs, across
// every carry and borrow between limbs.

namespace {

using number_testing::Digits;

// v built from its decimal digits.
BigNat Of(Uint128 v) {
  BigNat n(0);
  // Starts from a BigNat without limbs, so the first nonzero digit becomes a limb only through
  // MultiplyAdd's final carry.
  for (const char c : Digits(v)) {
    n.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
  }
  return n;
}

int BitLength(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  // For v = 0 the count of leading zeros is 64, which gives the length 0 that BigNat reports.
  return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// n is want: equal to it, below want + 1, above want - 1, as long.
void ExpectValue(const BigNat& n, Uint128 want, const std::string& what) {
  EXPECT_EQ(0, Compare(n, Of(want))) << what << " = " << Digits(want);
  EXPECT_EQ(BitLength(want), n.BitLength()) << what << " = " << Digits(want);
  // Neighbours that would wrap are left out: the largest value has none above it, and 0 has none
  // below.
  if (want != ~Uint128{0}) {
    EXPECT_EQ(-1, Compare(n, Of(want + 1))) << what << " = " << Digits(want);
    EXPECT_EQ(1, Compare(Of(want + 1), n)) << what << " = " << Digits(want);
  }
  if (want != 0) {
    EXPECT_EQ(1, Compare(n, Of(want - 1))) << what << " = " << Digits(want);
  }
}

const Uint128 kOnes32 = 0xFFFFFFFFu;
const Uint128 kOnes64 = UINT64_MAX;
const Uint128 kOnes96 = (Uint128{1} << 96) - 1;

TEST(BigNat, MultiplyAddCarriesThroughEveryLimb) {
  struct Case {
    Uint128 value;
    std::uint32_t factor;
    // The case of kOnes96 with factor and add both 0xFFFFFFFF gives (2^32 - 1) * 2^96: three zero
    // limbs under a full one, the largest carry at each step.
    std::uint32_t add;
  } cases[] = {
      {0, 7, 0},
      {0, 7, 5},
      {1, 0xFFFFFFFF, 0xFFFFFFFF},
      {kOnes32, 0xFFFFFFFF, 0xFFFFFFFF},
      {kOnes64, 0xFFFFFFFF, 1},
      {kOnes96, 0xFFFFFFFF, 0xFFFFFFFF},
      {kOnes96, 2, 1},
      {Uint128{1} << 64, 1000000000, 999},
      {12345, 1, 0},
  };
  for (const Case& c : cases) {
    BigNat n = Of(c.value);
    n.MultiplyAdd(c.factor, c.add);
    ExpectValue(n, c.value * c.factor + c.add,
                Digits(c.value) + " * " + std::to_string(c.factor) + " + " +
                    std::to_string(c.add));
  }
}

TEST(BigNat, MultiplyByEveryPowerOfTen) {
  for (const Uint128 base : {Uint128{1}, Uint128{7}, kOnes32}) {
    Uint128 power = 1;
    // The largest product, kOnes32 * 10^28, needs 126 bits and so still fits.
    for (int p = 0; p <= 28; ++p, power *= 10) {
      BigNat n = Of(base);
      n.MultiplyByPowerOfTen(p);
      ExpectValue(n, base * power, Digits(base) + " * 10^" + std::to_string(p));
    }
    BigNat n = Of(base);
    n.MultiplyByPowerOfTen(-3);
    ExpectValue(n, base, Digits(base) + " * 10^-3");
  }
}

TEST(BigNat, ShiftsLeftByEveryNumberOfBits) {
  for (const Uint128 base :
       {Uint128{1}, Uint128{0x80000001u}, kOnes32, Uint128{0}}) {
    for (int bits = -1; bits <= 95; ++bits) {
      BigNat n = Of(base);
      n.ShiftLeft(bits);
      // A negative shift of the built-in integer is undefined, so the expected value for -1 bits
      // is the base itself.
      ExpectValue(n, bits < 0 ? base : base << bits,
                  Digits(base) + " << " + std::to_string(bits));
    }
  }
}

TEST(BigNat, ShiftsRightOneAcrossLimbs) {
  // Includes values whose top limb empties, such as 2^64, which must drop from three limbs to two,
  // and 1, which must become the empty number.
  const Uint128 cases[] = {0,
                           1,
                           2,
                           kOnes32,
                           kOnes32 + 1,
                           Uint128{1} << 64,
                           (Uint128{1} << 96) + (Uint128{1} << 32) + 1,
                           ~Uint128{0},
                           (Uint128{0x12345678} << 90) | 0x9ABCDEF1};
  for (const Uint128 v : cases) {
    BigNat n = Of(v);
    n.ShiftRightOne();
    ExpectValue(n, v >> 1, Digits(v) + " >> 1");
  }
}

TEST(BigNat, SubtractsWithBorrowsThroughEveryLimb) {
  struct Case {
    Uint128 a;
    // 2^96 - 1 borrows through three zero limbs and then loses its top limb; 5 - 5 must leave no
    // limbs at all.
    Uint128 b;
  } cases[] = {
      {5, 5},
      {Uint128{1} << 96, 1},
      {Uint128{1} << 64, kOnes32},
      {(Uint128{1} << 96) + 5, (Uint128{1} << 96) + 4},
      {~Uint128{0}, kOnes96},
      {kOnes96, 0},
      {Uint128{1} << 127, (Uint128{1} << 127) - 1},
  };
  for (const Case& c : cases) {
    BigNat n = Of(c.a);
    n.Subtract(Of(c.b));
    ExpectValue(n, c.a - c.b, Digits(c.a) + " - " + Digits(c.b));
  }
  std::mt19937_64 random(77);
  for (int i = 0; i < 2000; ++i) {
    Uint128 a = Uint128{random()} << 64 | random();
    // The random shift varies the length of b from 128 bits down to 1 or less, so borrows end at
    // different limbs.
    Uint128 b = (Uint128{random()} << 64 | random()) >> (random() % 128);
    // Subtract requires that the number taken away is not the larger.
    if (a < b) std::swap(a, b);
    BigNat n = Of(a);
    n.Subtract(Of(b));
    ExpectValue(n, a - b, Digits(a) + " - " + Digits(b));
  }
}

TEST(BigNat, ComparesByLengthThenFromTheTop) {
  EXPECT_EQ(0, Compare(BigNat(0), Of(0)));
  EXPECT_EQ(-1, Compare(BigNat(0), BigNat(1)));
  // The lowest limb of 2^32 is 0, smaller than that of kOnes32, so the length has to decide.
  EXPECT_EQ(1, Compare(Of(Uint128{1} << 32), Of(kOnes32)));
  EXPECT_EQ(-1, Compare(Of(kOnes32), Of(Uint128{1} << 32)));
  // The same length, apart in the lowest limb or only in the highest.
  EXPECT_EQ(-1,
            Compare(Of((Uint128{9} << 64) | 1), Of((Uint128{9} << 64) | 2)));
  // The lowest limbs point the other way here, 1 against 2; the 9 over the 8 on top must win.
  EXPECT_EQ(1, Compare(Of((Uint128{9} << 64) | 1), Of((Uint128{8} << 64) | 2)));
}

}  // namespace
