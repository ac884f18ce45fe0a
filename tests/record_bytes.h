#ifndef KT2QUOR_TESTS_RECORD_BYTES_H_
#define KT2QUOR_TESTS_RECORD_BYTES_H_

#include <cstdint>
#include <string>

#include "planets/planet_record.h"

// The bytes of a store file `bytes` with record n made the encoding of
// `record`: what writing the whole record as the converter encodes it
// gives.
inline std::string WithRecord(std::string bytes, int n,
                              const PlanetRecord& record) {
  std::uint8_t encoded[kPlanetRecordSize];
  EncodePlanetRecord(record, encoded);
  bytes.replace(static_cast<std::size_t>(n) * kPlanetRecordSize,
                kPlanetRecordSize, reinterpret_cast<const char*>(encoded),
                kPlanetRecordSize);
  return bytes;
}

#endif  // KT2QUOR_TESTS_RECORD_BYTES_H_
