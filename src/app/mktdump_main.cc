// mktdump STORE.mkt: prints a planet store as text, one line per record
// (see planets/store_dump.h). The file is only read.

#include <iostream>
#include <string>

#include "base/fail.h"
#include "planets/planet_store.h"
#include "planets/store_dump.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "USAGE mktdump <store.mkt>\n";
    return 1;
  }
  std::string text;
  try {
    DumpPlanetStore(ReadPlanetStoreBytes(argv[1]), text);
  } catch (const RunStop& stop) {
    std::cerr << stop.message << '\n';
    return stop.status;
  }
  std::cout << text;
  std::cout.flush();
  return std::cout ? 0 : 1;
}
