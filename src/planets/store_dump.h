#ifndef KT2QUOR_PLANETS_STORE_DUMP_H_
#define KT2QUOR_PLANETS_STORE_DUMP_H_

#include <string>

// The planet store as text, one line per record (the mktdump format), and
// back. DumpPlanetStore returns false for bytes that are no whole number of
// records or hold none. UndumpPlanetStore turns a dump back into the
// records it shows, the exact bytes for a store the converter wrote,
// passing over lines that begin with "#" (mktdump's heading); it
// serves tests that start from a given store.
bool DumpPlanetStore(std::string_view bytes, std::string& text);
std::string UndumpPlanetStore(const std::string& text);

#endif  // KT2QUOR_PLANETS_STORE_DUMP_H_
