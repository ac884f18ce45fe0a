/*
 * Sets up a report context over in-memory console streams, lets the caller's part act on it, and
 * collects results in two stages: reader, spinner and store state while the context lives, then
 * files and console text once it is gone. The expectation check then compares such a result field
 * by field.
 */
#include "section_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/fail.h"
#include "context/run_stop.h"
#include "planets/planet_store.h"
#include "report_testing.h"
#include "store_testing.h"
#include "test_files.h"

namespace fs = std::filesystem;

PartRun RunPart(const PartSetup& setup,
                const std::function<void(ReportContext&)>& part) {
  // Declared before everything else, so it is destroyed last; the relative file names below depend
  // on it.
  ScratchFolder scratch;
  PartRun run;
  std::ostringstream out;
  std::ostringstream err;
  Console console(out, err);
  ScriptedConsoleInput console_input(setup.console_input, setup.console_error);
  {
    ReportContext ctx(console, console_input);
    ctx.SeedDraw = [] {};
    ctx.DrawPlanet = FixedPlanetDraw();
    ctx.InputReport = ReportOf(setup.report);
    for (int i = 0; i < setup.skip_lines; ++i) ctx.InputReport.ReadLine();
    // Named as a run names it, for the stop's detail line.
    ctx.InputName = "test.rep";
    ctx.StoreName = "test.mkt";
    // Store creation and `setup` run inside the call too, so a stop in either becomes the status
    // just as one in the part does.
    run.status = StatusOfReportRun(ctx, [&] {
      if (!setup.store.empty()) {
        CreatePlanetStore(ctx.PlanetStore, ctx.StoreName, setup.store);
      }
      if (setup.setup) setup.setup(ctx);
      // Written in place, so that a part that stops shows what it wrote.
      ctx.OutputReport.Create("out.rep", "out.rep",
                              OutputReport::Placing::kInPlace);
      part(ctx);
      ctx.OutputReport.Finish();
      ctx.OutputReport.PutInPlace();
      ctx.PlanetStore.Close();
      return 0;
    });
    // Reached after a stop as well; this read itself consumes the line.
    run.next_line = ctx.InputReport.ReadLine();
    run.spin_count = ctx.Progress.SpinCount();
    run.store = DecodePlanetRecords(ctx.PlanetStore.Records().Bytes());
  }
  run.files = FolderEntries();
  run.output = ReadBytes("out.rep");
  if (fs::exists("test.mkt")) {
    run.store_bytes = ReadBytes("test.mkt");
  }
  // Must precede the copies below, so that text the console still holds reaches the streams.
  console.Flush();
  run.console = out.str();
  run.errors = err.str();
  run.console_unread = console_input.Unread();
  return run;
}

void ExpectPartRun(std::string_view name, const PartWant& want,
                   const PartRun& run) {
  EXPECT_EQ(want.status, run.status) << "case " << name;
  if (want.errors) {
    EXPECT_EQ(*want.errors, run.errors) << "case " << name;
  } else if (want.status != 0) {
    const std::string message = "Problem #" + std::to_string(want.status);
    // With status 5, "Problem #5\ndetail" is cut to "Problem #5"; without a newline, find gives
    // npos and the whole text is compared.
    EXPECT_EQ(message, run.errors.substr(0, run.errors.find('\n')))
        << "case " << name;
  } else {
    EXPECT_EQ("", run.errors) << "case " << name;
  }
  if (want.output) {
    EXPECT_EQ(*want.output, run.output) << "case " << name;
  }
  if (want.console) {
    EXPECT_EQ(*want.console, run.console) << "case " << name;
  }
  if (want.next_line) {
    EXPECT_EQ(*want.next_line, run.next_line) << "case " << name;
  }
  if (want.store_bytes) {
    EXPECT_EQ(*want.store_bytes, run.store_bytes) << "case " << name;
  }
}

// {"a", ""} gives "a\r\n\r\n", so an empty item makes an empty line; an empty list gives "".
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
