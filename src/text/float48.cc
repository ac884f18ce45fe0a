#include "text/float48.h"

#include <cmath>

#include "driver/fail.h"

// Placeholder; the exact rounding replaces it.

bool TryToFloat48(long double v, Float48* out) {
  if (!std::isfinite(v) || std::fabs(v) >= 0x1p127L) return false;
  out->value = static_cast<double>(v);
  if (out->value == 0) out->value = 0;
  return true;
}

Float48 ToFloat48(long double v) {
  Float48 r;
  if (!TryToFloat48(v, &r)) FailOverflow();
  return r;
}

void EncodeFloat48(Float48, std::uint8_t* out) {
  for (int i = 0; i < kFloat48Size; ++i) out[i] = 0;
}

Float48 DecodeFloat48(const std::uint8_t*) { return {}; }
