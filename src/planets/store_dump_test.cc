#include "planets/store_dump.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "planets/planet_store.h"
#include "test_files.h"
#include "text/numbers.h"

namespace {

std::string SampleStoreBytes() {
  PlanetRecord planet;
  planet.X = StrToReal("12.5");
  planet.Y = StrToReal("0.1");
  planet.Size = StrToReal("65000");  // a planet still: its X decides
  planet.Resources = StrToReal("1234567.75");
  planet.Industry = StrToReal("-7");
  planet.SeenOnTurn = 65535;
  planet.Production = "p8";
  planet.Owner = "Mutants";
  planet.Name = "ABCDEFGHIJKLMNOPQRST";
  std::string bytes;
  std::uint8_t record[kPlanetRecordSize];
  for (const PlanetRecord& r :
       {HeaderRecord(Float48{200}), planet, HeaderRecord(Float48{200})}) {
    EncodePlanetRecord(r, record);
    bytes.append(reinterpret_cast<const char*>(record), kPlanetRecordSize);
  }
  return bytes;
}

const char kSampleDump[] =
    "0\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(header)\n"
    "1\t12.5\t0.1\t65000\t1234567.75\t0\t-7\t65535\tp8\tMutants\t"
    "ABCDEFGHIJKLMNOPQRST\n"
    "2\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(filler)\n";

TEST(StoreDump, WritesOneLineOfShortestExactNumbersPerRecord) {
  std::string dump;
  ASSERT_TRUE(DumpPlanetStore(SampleStoreBytes(), dump));
  EXPECT_EQ(kSampleDump, dump);
  EXPECT_EQ(SampleStoreBytes(), UndumpPlanetStore(kSampleDump));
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

// Values too small for 18 decimals would dump as 0; they take the
// shortest exponent form that reads back exactly.
TEST(StoreDump, WritesTinyValuesInTheExponentForm) {
  const struct {
    Float48 value;
    const char* text;
  } cases[] = {
      {StrToReal("1e-18"), "0.000000000000000001"},
      {StrToReal("0.5e-18"), "5e-19"},
      {StrToReal("-3e-25"), "-3e-25"},
      {Float48{0x1p-128}, "2.938735877056e-39"},  // the smallest Float48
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

ToolRun RunMktdump(const std::string& args) {
  const std::string command =
      std::string(KT2QUOR_MKTDUMP) + args + " >tool.out 2>tool.err";
  const int status = std::system(command.c_str());
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              ReadBytes("tool.out"), ReadBytes("tool.err")};
  std::filesystem::remove("tool.out");
  std::filesystem::remove("tool.err");
  return run;
}

TEST(Mktdump, PrintsAStoreAndChangesNothing) {
  ScratchFolder scratch;
  WriteBytes("test.mkt", SampleStoreBytes());
  WriteBytes("bad.mkt", std::string(100, 'x'));
  std::filesystem::create_directory("dir.mkt");
  struct Case {
    const char* args;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {" test.mkt", 0, kSampleDump, ""},
      {"", 1, "", "USAGE mktdump <store.mkt>\n"},
      {" test.mkt bad.mkt", 1, "", "USAGE mktdump <store.mkt>\n"},
      {" none.mkt", 2, "", "none.mkt: No such file or directory\n"},
      {" dir.mkt", 21, "", "dir.mkt: Is a directory\n"},
      {" bad.mkt", 6, "",
       "Planet store bad.mkt is damaged; delete it and the next run builds "
       "it again\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunMktdump(c.args);
    EXPECT_EQ(c.status, run.status) << "case" << c.args;
    EXPECT_EQ(c.out, run.out) << "case" << c.args;
    EXPECT_EQ(c.err, run.err) << "case" << c.args;
  }
  EXPECT_EQ(SampleStoreBytes(), ReadBytes("test.mkt"));
  EXPECT_EQ(std::string(100, 'x'), ReadBytes("bad.mkt"));
  EXPECT_EQ((std::set<std::string>{"bad.mkt", "dir.mkt", "test.mkt"}),
            FolderEntries());
}

}  // namespace
