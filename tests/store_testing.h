#ifndef KT2QUOR_TESTS_STORE_TESTING_H_
#define KT2QUOR_TESTS_STORE_TESTING_H_

// For tests, the end-to-end runners and the fuzzers: planet records and
// stores made from them or from a dump, and read back as records.

#include <string>
#include <string_view>
#include <vector>

#include "planets/planet_record.h"
#include "planets/planet_store.h"

// A planet record from its fields, for stores written out in tests.
PlanetRecord Planet(double x, double y, const std::string& name,
                    const std::string& owner = "Mutants", double size = 0,
                    double resources = 0, double population = 0,
                    double industry = 0, int seen_on_turn = 0,
                    const std::string& production = "0");

// The bytes of a store file holding `records` in their order, and back (a
// part record at the end is left out).
std::string EncodePlanetRecords(const std::vector<PlanetRecord>& records);
std::vector<PlanetRecord> DecodePlanetRecords(std::string_view bytes);

// Builds the store `name` of `records` as a run does, puts it in place and
// opens it again: afterwards it is open and locked, as after Open. A store that
// exists ends the run with FailIo (EEXIST) and stays untouched; records
// that no store holds (none, or 31000 and more) with FailIo (EINVAL,
// EFBIG) before anything is made.
void CreatePlanetStore(PlanetStore& store, const std::string& name,
                       const std::vector<PlanetRecord>& records);

// The bytes of the store that a dump (DumpPlanetStore, mktdump's listing)
// shows: exactly the file's for a store the converter wrote. Lines that
// begin with "#" (mktdump's heading) and empty lines are passed over, and
// the "(header)" and "(filler)" marks are not read.
std::string UndumpPlanetStore(const std::string& text);

#endif  // KT2QUOR_TESTS_STORE_TESTING_H_
