#ifndef KT2QUOR_PLANETS_STORE_DUMP_H_
#define KT2QUOR_PLANETS_STORE_DUMP_H_

#include <string>
#include <string_view>

// The planet store as text, one line per record (the mktdump format) into
// `text`. Returns false, leaving `text` alone, for bytes that are no
// store's (IsSoundStoreSize).
bool DumpPlanetStore(std::string_view bytes, std::string& text);

#endif  // KT2QUOR_PLANETS_STORE_DUMP_H_
