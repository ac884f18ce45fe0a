#include "planets/store_dump.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "planets/planet_store.h"
#include "store_testing.h"
#include "test_files.h"
#include "text/numbers.h"

namespace {

std::string SampleStoreBytes() {
  // Size 65000 keeps it a planet: its X decides.
  const PlanetRecord planet =
      Planet(12.5, 0.1, "ABCDEFGHIJKLMNOPQRST", "Mutants", 65000, 1234567.75, 0,
             -7, 65535, "p8");
  return EncodePlanetRecords(
      {HeaderRecord(Float48{200}), planet, HeaderRecord(Float48{200})});
}

const char kSampleDump[] =
    "0\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(header)\n"
    "1\t12.5\t0.1\t65000\t1234567.75\t0\t-7\t65535\tp8\tMutants\t"
    "ABCDEFGHIJKLMNOPQRST\n"
    "2\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(filler)\n";

// mktdump's heading line above the records.
const char kHeading[] =
    "#\tX\tY\tSize\tResources\tPopulation\tIndustry\tSeenOnTurn\tProduction"
    "\tOwner\tName\n";

TEST(StoreDump, WritesOneLineOfShortestExactNumbersPerRecord) {
  std::string dump;
  ASSERT_TRUE(DumpPlanetStore(SampleStoreBytes(), dump));
  EXPECT_EQ(kSampleDump, dump);
  EXPECT_EQ(SampleStoreBytes(), UndumpPlanetStore(kSampleDump));
  EXPECT_EQ(SampleStoreBytes(), UndumpPlanetStore(kHeading + dump));
}

// A report's words never hold a tab, a line end or a blank; a store from
// elsewhere may. Fields that would break the line or read back otherwise
// are escaped after a leading blank, and every field reads back as it was.
TEST(StoreDump, EscapesOnlyFieldsThatWouldNotReadBack) {
  const struct {
    std::string name;
    std::string text;
  } cases[] = {
      {"Mutants", "Mutants"},
      {"C:\\tmp\\", "C:\\tmp\\"},  // backslashes alone stay as they are
      {"", ""},
      {"a\tb", " a\\tb"},
      {"x\ny\r", " x\\ny\\r"},
      {" Vega", "  Vega"},     // it would read back as escaped
      {"\t\\n", " \\t\\\\n"},  // once escaped, backslashes are too
  };
  for (const auto& c : cases) {
    PlanetRecord r = HeaderRecord(Float48{200});
    r.Owner = c.name;
    std::uint8_t bytes[kPlanetRecordSize];
    EncodePlanetRecord(r, bytes);
    const std::string store(reinterpret_cast<const char*>(bytes), sizeof bytes);
    std::string dump;
    ASSERT_TRUE(DumpPlanetStore(store, dump));
    EXPECT_EQ("0\t65000\t0\t200\t0\t0\t0\t0\t\t" + c.text + "\t\t(header)\n",
              dump)
        << "case " << c.text;
    const std::string undumped = UndumpPlanetStore(dump);
    ASSERT_EQ(kPlanetRecordSize, undumped.size()) << "case " << c.text;
    EXPECT_EQ(c.name, DecodePlanetRecord(reinterpret_cast<const std::uint8_t*>(
                                             undumped.data()))
                          .Owner)
        << "case " << c.text;
  }
}

// Values too small for 18 decimals would dump as 0, and values of 1e36
// and more take RealToStr's padded exponent form: both take the shortest
// exponent form that reads back exactly.
TEST(StoreDump, WritesTinyAndHugeValuesInTheExponentForm) {
  const struct {
    Float48 value;
    const char* text;
  } cases[] = {
      {StrToReal("1e-18"), "0.000000000000000001"},
      {StrToReal("0.5e-18"), "5e-19"},
      {StrToReal("-3e-25"), "-3e-25"},
      {Float48{0x1p-128}, "2.938735877056e-39"},  // the smallest Float48
      // The largest below 1e36 is fixed point, the smallest above it not.
      {Float48{0x1.812f9cf792p119}, "999999999999966543133399517472227328"},
      {Float48{0x1.812f9cf794p119}, "1.000000000001e+36"},
      {Float48{0x1p120}, "1.329227995785e+36"},
      {Float48{-0x1p120}, "-1.329227995785e+36"},
      {Float48{0x1.fffffffffep126}, "1.701411834603e+38"},  // the largest
  };
  for (const auto& c : cases) {
    PlanetRecord r = HeaderRecord(Float48{200});
    r.Y = c.value;
    std::uint8_t bytes[kPlanetRecordSize];
    EncodePlanetRecord(r, bytes);
    const std::string store(reinterpret_cast<const char*>(bytes), sizeof bytes);
    std::string dump;
    ASSERT_TRUE(DumpPlanetStore(store, dump));
    EXPECT_EQ(std::string("0\t65000\t") + c.text +
                  "\t200\t0\t0\t0\t0\t\t\t\t(header)\n",
              dump);
    EXPECT_EQ(store, UndumpPlanetStore(dump)) << "case " << c.text;
  }
}

TEST(StoreDump, RefusesBytesThatAreNoStore) {
  const std::string whole = SampleStoreBytes();
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    std::string dump = "untouched";
    const bool dumped = DumpPlanetStore(whole.substr(0, size), dump);
    EXPECT_EQ(size > 0 && size % kPlanetRecordSize == 0, dumped)
        << "case " << size;
    if (!dumped) {
      EXPECT_EQ("untouched", dump) << "case " << size;
    }
  }
}

struct ToolRun {
  int status;
  std::string out, err;
};

// mktdump with `args`, its standard output to `out_file` (then read back,
// unless it is a device).
ToolRun RunMktdump(const std::string& args,
                   const std::string& out_file = "tool.out") {
  const std::string command =
      std::string(KT2QUOR_MKTDUMP) + args + " >" + out_file + " 2>tool.err";
  const int status = std::system(command.c_str());
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              ReadBytes("tool.out"), ReadBytes("tool.err")};
  std::filesystem::remove("tool.out");
  std::filesystem::remove("tool.err");
  return run;
}

const char kUsage[] = "USAGE mktdump <store.mkt>\n";
const char kHelp[] =
    "USAGE mktdump <store.mkt>\n"
    "Prints a planet store as text: a heading line that begins with \"#\",\n"
    "then one line per record, its fields separated by tabs. The store is\n"
    "only read.\n";

// Every command line and kind of file; whatever it is given, mktdump
// changes no file.
TEST(Mktdump, AnswersEachCommandLineAndChangesNothing) {
  // The files mktdump is given in the table below, by name.
  const std::string report =
      "Orvane KT g turn 0 Report for Mutants\r\n\r\nStatus of Players\r\n";
  const std::string too_many(kMaxStoreRecords * kPlanetRecordSize, '\0');
  const std::map<std::string, std::string> files = {
      {"test.mkt", SampleStoreBytes()},
      {"--help", SampleStoreBytes()},
      {"bad.mkt", std::string(100, 'x')},
      {"empty.mkt", ""},
      {"turn000.rep", report},
      {"huge.mkt", too_many},
  };
  // Each command line with its status, standard output and standard error.
  struct MktdumpCase {
    const char* args;
    int status;
    std::string out, err;
  };
  const MktdumpCase cases[] = {
      {" test.mkt", 0, kHeading + std::string(kSampleDump), ""},
      {" ./--help", 0, kHeading + std::string(kSampleDump), ""},
      {" --help", 0, kHelp, ""},
      {" -h", 0, kHelp, ""},
      {" --version", 0, "mktdump 2.3.1\n", ""},
      {"", 1, "", kUsage},
      {" test.mkt bad.mkt", 1, "", kUsage},
      {" --help test.mkt", 1, "", kUsage},
      {" -x", 1, "",
       std::string(kUsage) +
           "mktdump: unknown option -x (a file of that name is ./-x)\n"},
      {" none.mkt", 2, "", "none.mkt: No such file or directory\n"},
      {" dir.mkt", 21, "", "dir.mkt: Is a directory\n"},
      {" empty.mkt", 6, "", "empty.mkt is not a planet store: it is empty\n"},
      {" bad.mkt", 6, "",
       "bad.mkt is not a planet store: its 100 bytes are not a whole number "
       "of 101-byte records\n"},
      {" turn000.rep", 6, "",
       "turn000.rep is not a planet store: its 60 bytes are not a whole "
       "number of 101-byte records\n"},
      {" huge.mkt", 6, "",
       "huge.mkt is not a planet store: it holds 31000 records or more, more "
       "than any planet store\n"},
  };
  ScratchFolder scratch;
  for (const auto& [name, bytes] : files) WriteBytes(name, bytes);
  std::filesystem::create_directory("dir.mkt");
  for (const MktdumpCase& c : cases) {
    const ToolRun run = RunMktdump(c.args);
    EXPECT_EQ(c.status, run.status) << "case" << c.args;
    EXPECT_EQ(c.out, run.out) << "case" << c.args;
    EXPECT_EQ(c.err, run.err) << "case" << c.args;
  }
  // Output that cannot be written is a failure, with the system's reason.
  const ToolRun full = RunMktdump(" test.mkt", "/dev/full");
  EXPECT_EQ(ENOSPC, full.status);
  EXPECT_EQ("standard output: No space left on device\n", full.err);

  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(bytes, ReadBytes(name)) << "file " << name;
  }
  std::set<std::string> names{"dir.mkt"};
  for (const auto& entry : files) names.insert(entry.first);
  EXPECT_EQ(names, FolderEntries());
}

}  // namespace
