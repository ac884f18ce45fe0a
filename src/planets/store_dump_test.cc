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
  return EncodePlanetRecords(
      {HeaderRecord(Float48{200}), planet, HeaderRecord(Float48{200})});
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
