#ifndef KT2QUOR_STORE_SETUP_CHECK_MAP_H_
#define KT2QUOR_STORE_SETUP_CHECK_MAP_H_

struct ReportContext;

// Brings Name and Owner of every listed planet up to date in the open store
// and sets SpaceSize, MapSize, PlanetCount and the percentage step of the
// progress. Ends the run with Fail(kUnknownPosition) for a listed planet
// that the store lacks.
void CheckMap(ReportContext& ctx);

#endif  // KT2QUOR_STORE_SETUP_CHECK_MAP_H_
