#include "planets/planet_store.h"

#include "driver/fail.h"

bool OpenPlanetStore(PlanetStore&, const std::string&) { return false; }
void CreatePlanetStore(PlanetStore&, const std::string&,
                       const std::vector<PlanetRecord>&) {}
void WritePlanetRecord(PlanetStore&, int, const PlanetRecord&) {}
void ClosePlanetStore(PlanetStore&) {}
int FindPlanetByPosition(const PlanetStore&, Float48, Float48,
                         std::string_view, PlanetRecord&) {
  Fail(201);
}
int FindPlanetByName(const PlanetStore&, std::string_view, PlanetRecord&) {
  Fail(202);
}
