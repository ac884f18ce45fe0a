#include "planets/planet_record.h"

PlanetRecord HeaderRecord(Float48 space_size) {
  PlanetRecord r;
  r.X.value = kHeaderRecordX;
  r.Size = space_size;
  return r;
}
void EncodePlanetRecord(const PlanetRecord&, std::uint8_t*) {}
PlanetRecord DecodePlanetRecord(const std::uint8_t*) { return {}; }
