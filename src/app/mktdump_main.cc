// mktdump STORE.mkt: prints a planet store as text, a heading line and then
// one line per record (see planets/store_dump.h). The file is only read,
// and no lock is taken, so a store can be looked at while a conversion
// runs.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "base/fail.h"
#include "base/platform.h"
#include "base/stop_status.h"
#include "planets/planet_record.h"
#include "planets/planet_store.h"
#include "planets/store_dump.h"

namespace {

// As the converter's status for a damaged store.
constexpr int kNotAStoreStatus = kDamagedStore.status;

const char kMktdumpUsage[] = "USAGE mktdump <store.mkt>\n";
const char kHelp[] =
    "Prints a planet store as text: a heading line that begins with \"#\",\n"
    "then one line per record, its fields separated by tabs. The store is\n"
    "only read.\n";
// Above the records; its "#" stands over the record numbers and marks the
// line for scripts, since every record line begins with a digit.
const char kHeading[] =
    "#\tX\tY\tSize\tResources\tPopulation\tIndustry\tSeenOnTurn\tProduction\t"
    "Owner\tName\n";

// Error lines hold the names as typed; the listing on standard output holds
// the store's own bytes.
void WriteError(std::string_view line) {
  ConsoleTextErr() << line << '\n' << std::flush;
}

void WriteOut(const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0) {
    FailIo("standard output", errno);
  }
}

int DumpStore(const std::string& name) {
  // A file too large to be a store is read only as far as shows it (a
  // plain file not at all). The reason gives its size: for a device or a
  // pipe, 31000 records' worth.
  const FileBytes read = ReadPlanetStoreBytes(name);
  const std::string reason = NotAStoreReason(read.size);
  if (!reason.empty()) {
    WriteError(ShownName(name) + " is not a planet store: " + reason);
    return kNotAStoreStatus;
  }
  std::string text;
  DumpPlanetStore(TextOf(read.bytes), text);
  WriteOut(kHeading + text);
  return 0;
}

// The help names and "--version" answer; any other parameter names a
// store, so a store named like an option is dumped as ./--help. One that
// begins with "-" and names no file is an option mktdump does not know.
int RunMktdump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    ConsoleTextErr() << kMktdumpUsage << std::flush;
    return 1;
  }
  const std::string& arg = args[0];
  const bool windows_names = UsesWindowsNames();
  if (IsHelpName(arg, windows_names)) {
    WriteOut(std::string(kMktdumpUsage) + kHelp);
  } else if (IsVersionName(arg, windows_names)) {
    WriteOut("mktdump " KT2QUOR_VERSION "\n");
  } else if (IsUnknownOption(arg, windows_names)) {
    WriteError(kMktdumpUsage +
               UnknownOptionLine("mktdump", arg, windows_names));
    return 1;
  } else {
    return DumpStore(arg);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  const int status =
      StatusOfRun([&] { return RunMktdump(CommandLineArguments(argc, argv)); },
                  StopEnd{"mktdump", {}, {}, WriteError});
  if (IsAloneOnConsole()) {
    // Started from the desktop: the window the system made closes when the
    // process ends, so it waits until the player has read it.
    ConsoleTextOut() << kPressAnyKey << '\n' << std::flush;
    ReadConsoleKey();
  }
  return status;
}
