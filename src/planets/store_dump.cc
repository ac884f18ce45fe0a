#include "planets/store_dump.h"

bool DumpPlanetStore(const std::string&, std::string&) { return false; }
std::string UndumpPlanetStore(const std::string&) { return {}; }
