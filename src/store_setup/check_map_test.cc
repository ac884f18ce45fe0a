#include "store_setup/check_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context_peers.h"
#include "planets/planet_store.h"
#include "planets/store_dump.h"
#include "section_fixture.h"
#include "test_files.h"

namespace {

// What a map check left behind.
struct Checked {
  PartRun run;
  std::int16_t space_size = 0, map_size = 0, planet_count = 0;
  double progress_step = -1;
  std::string file_dump;   // the file after the run
  int renamed_found = -1;  // FindPlanetNumberByName of "Gamma" afterwards
};

Checked Check(const std::string& lists, const std::vector<PlanetRecord>& store,
              bool n_flag) {
  Checked c;
  PartSetup setup;
  setup.report = "Orvane KT g turn 3 Report for Mutants\r\n\r\n" + lists;
  setup.skip_lines = 1;
  setup.store = store;
  setup.setup = [n_flag](ReportContext& ctx) { ctx.NFlag = n_flag; };
  c.run = RunPart(setup, [&](ReportContext& ctx) {
    CheckMap(ctx);
    c.space_size = ctx.SpaceSize;
    c.map_size = ctx.MapSize;
    c.planet_count = ctx.PlanetCount;
    c.progress_step = ProgressPeer::ProgressStep(ctx.Progress).value;
    if (ctx.PlanetStore.Records().Count() > 0 &&
        ctx.PlanetStore.Records().FindNamed("Gamma") >= 0) {
      c.renamed_found =
          FindPlanetNumberByName(ctx.PlanetStore, "Gamma").value_or(-1);
    }
  });
  DumpPlanetStore(c.run.store_bytes, c.file_dump);
  return c;
}

// Line n of a store dump, without its line end.
std::string DumpLine(const std::string& dump, int n) {
  std::size_t start = 0;
  for (int i = 0; i < n && start != std::string::npos; ++i) {
    start = dump.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return dump.substr(start, dump.find('\n', start) - start);
}

std::vector<PlanetRecord> FourPlanets() {
  return {HeaderRecord(ToFloat48(150.9)),
          Planet(10, 20, "1", "Uninhabited", 5, 3, 100, 20, 2, "p8"),
          Planet(30, 40, "Beta", "Ants"), Planet(50, 60, "3", "Unidentified"),
          Planet(70, 80, "4", "Mutants")};
}

const char kFourLists[] =
    "Unidentified Planets\r\n\r\n"
    " N X Y\r\n"
    "1 10 20\r\n"
    "Beta 30 40\r\n\r\n"
    "Uninhabited Planets\r\n\r\n"
    " N X Y S\r\n"
    "3 50 60 4\r\n\r\n"
    "Ants Planets\r\n\r\n"
    " N X Y S P I R P\r\n"
    "Gamma 70.0 80 9 9 9 9 x\r\n\r\n";

TEST(CheckMap, UpdatesNamesAndOwnersInTheFile) {
  struct Case {
    bool n_flag;
    const char* owners[4];
  };
  const Case cases[] = {
      // An Unidentified listing turns Uninhabited into Unidentified and
      // keeps any other remembered owner; other lists name the owner.
      {false, {"Unidentified", "Ants", "Uninhabited", "Ants"}},
      {true, {"Unidentified", "Unidentified", "Uninhabited", "Ants"}},
  };
  for (const Case& k : cases) {
    const Checked c = Check(kFourLists, FourPlanets(), k.n_flag);
    ASSERT_EQ(0, c.run.status) << "case " << k.n_flag << c.run.errors;
    // Only Name and Owner change; the rest stays as stored.
    const std::string want =
        std::string("0\t65000\t0\t150.9\t0\t0\t0\t0\t\t\t\t(header)\n") +
        "1\t10\t20\t5\t3\t100\t20\t2\tp8\t" + k.owners[0] + "\t1\n" +
        "2\t30\t40\t0\t0\t0\t0\t0\t0\t" + k.owners[1] + "\tBeta\n" +
        "3\t50\t60\t0\t0\t0\t0\t0\t0\t" + k.owners[2] + "\t3\n" +
        "4\t70\t80\t0\t0\t0\t0\t0\t0\t" + k.owners[3] + "\tGamma\n";
    EXPECT_EQ(want, c.file_dump) << "case " << k.n_flag;
    EXPECT_EQ(4, c.renamed_found) << "case " << k.n_flag;
    EXPECT_EQ(
        "Checking map...  0%\b\b\b\b 25%\b\b\b\b 50%\b\b\b\b 75%"
        "\b\b\b\b100%\b\b\b\b done.\n",
        c.run.console)
        << "case " << k.n_flag;
    EXPECT_EQ(150, c.space_size);
    EXPECT_EQ(310, c.map_size);
    EXPECT_EQ(4, c.planet_count);
    EXPECT_EQ(25.0, c.progress_step);
  }
}

TEST(CheckMap, ShowsThePercentOfEveryRowRead) {
  // Three planets: a step of 33.33..., shown as 33, 67, 100. A planet in
  // two lists is updated twice, in report order; a name longer than 20
  // characters is stored cut.
  const std::vector<PlanetRecord> store = {
      HeaderRecord(ToFloat48(-3.7)), Planet(1, 1, "1", "Ants"),
      Planet(2, 2, "2", "Ants"), Planet(3, 3, "3", "Ants")};
  const Checked c = Check(
      "Uninhabited Planets\r\n N X Y\r\n1 1 1\r\n\r\n"
      "Mutants Planets\r\n N X Y\r\nAbcdefghijklmnopqrstuvwxy 1 1\r\n"
      "\r\nUninhabited Planets\r\n",
      store, false);
  EXPECT_EQ(0, c.run.status) << c.run.errors;
  EXPECT_EQ("Checking map...  0%\b\b\b\b 33%\b\b\b\b 67%\b\b\b\b done.\n",
            c.run.console);
  EXPECT_EQ(3, c.planet_count);
  EXPECT_EQ(-3, c.space_size);  // toward zero
  EXPECT_EQ(4, c.map_size);
  EXPECT_EQ("1\t1\t1\t0\t0\t0\t0\t0\t0\tMutants\tAbcdefghijklmnopqrst",
            DumpLine(c.file_dump, 1));

  const Checked three = Check(
      "Ants Planets\r\n N X Y\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n", store, false);
  EXPECT_EQ(
      "Checking map...  0%\b\b\b\b 33%\b\b\b\b 67%\b\b\b\b100%\b\b\b\b done.\n",
      three.run.console);
}

TEST(CheckMap, SizesTheRunFromTheStore) {
  struct Case {
    std::vector<PlanetRecord> store;
    std::int16_t space_size, map_size, planet_count;
    double progress_step;
  };
  const PlanetRecord big_header = HeaderRecord(ToFloat48(70000.5));
  const Case cases[] = {
      // Only the header record: no step, not a division by zero.
      {{HeaderRecord(Float48{200})}, 200, 410, 0, 0},
      // Filler records count as planets.
      {{HeaderRecord(Float48{200}), HeaderRecord(Float48{200})},
       200,
       410,
       1,
       100},
      // A record 0 that is a planet counts too.
      {{Planet(10, 20, "x", "Ants", 8), Planet(1, 1, "1", "Ants")},
       8,
       26,
       2,
       50},
      // Beyond 16 bits: the low 16 bits of the whole part.
      {{big_header}, 4464, 8938, 0, 0},
  };
  for (const Case& k : cases) {
    const Checked c = Check("", k.store, false);
    EXPECT_EQ(0, c.run.status) << "case " << k.space_size;
    EXPECT_EQ(k.space_size, c.space_size) << "case " << k.space_size;
    EXPECT_EQ(k.map_size, c.map_size) << "case " << k.space_size;
    EXPECT_EQ(k.planet_count, c.planet_count) << "case " << k.space_size;
    EXPECT_EQ(k.progress_step, c.progress_step) << "case " << k.space_size;
    EXPECT_EQ("Checking map...  0%\b\b\b\b done.\n", c.run.console)
        << "case " << k.space_size;
  }
}

TEST(CheckMap, UnknownPlanetStopsAfterKeepingTheRowsBefore) {
  const Checked c =
      Check("Ants Planets\r\n N X Y\r\nAlpha 30 40\r\n4 65000 0\r\n1 10 20\r\n",
            FourPlanets(), false);
  EXPECT_EQ(201, c.run.status);
  EXPECT_EQ("Checking map...  0%\b\b\b\b 25%", c.run.console);
  // The row is the report's line 6: the header line and the empty line
  // come before the lists.
  EXPECT_EQ(
      "Map incorrect; try doing the same in a clean directory.\n"
      "kt2quor: test.rep:6: planet 4 at 65000,0 is not in the planet store "
      "test.mkt, which belongs to another game or an earlier one; convert in "
      "a clean folder, or move test.mkt away\n",
      c.run.errors);
  // The row at 65000,0 matches only the header record, which is no planet.
  std::string dump;
  ASSERT_TRUE(DumpPlanetStore(c.run.store_bytes, dump));
  EXPECT_EQ("2\t30\t40\t0\t0\t0\t0\t0\t0\tAnts\tAlpha", DumpLine(dump, 2));
  EXPECT_EQ("1\t10\t20\t5\t3\t100\t20\t2\tp8\tUninhabited\t1",
            DumpLine(dump, 1));
}

}  // namespace
