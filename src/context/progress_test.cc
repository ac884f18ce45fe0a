#include "context/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "context/report_context.h"
#include "progress_peer.h"
#include "section_fixture.h"
#include "text/numbers.h"

namespace {

TEST(ShowSpinner, FramesFollowTheCountFromAReset) {
  PartRun run = RunPart({}, [](ReportContext& ctx) {
    for (int i = 0; i < 5; ++i) ctx.progress.ShowSpinner();
    EXPECT_EQ(5, ctx.progress.SpinCount());
  });
  EXPECT_EQ("\b/\b-\b\\\b|\b/", run.console);
}

TEST(AdvancePercent, ThreePlanetsShow33Then67Then100) {
  PartRun run = RunPart({}, [](ReportContext& ctx) {
    ctx.progress.SetProgressStep(ToFloat48(100.0L / 3));
    for (int i = 0; i < 3; ++i) ctx.progress.AdvancePercent();
  });
  EXPECT_EQ("\b\b\b\b 33%\b\b\b\b 67%\b\b\b\b100%", run.console);
}

TEST(AdvancePercent, AStepOfZeroStaysAtZero) {
  PartRun run =
      RunPart({}, [](ReportContext& ctx) { ctx.progress.AdvancePercent(); });
  EXPECT_EQ("\b\b\b\b  0%", run.console);
}

// The percentages shown over a whole list of `count` rows, and past its end
// (a report may list more rows than the store has planets), are those that
// RealToStr gives for each sum.
TEST(AdvancePercent, ShowsEachSumAsRealToStrRoundsIt) {
  for (const int count :
       {1, 2, 3, 7, 9, 11, 13, 17, 99, 101, 299, 3000, 30998}) {
    std::string expected;
    PartRun run = RunPart({}, [&](ReportContext& ctx) {
      ctx.progress.SetProgressStep(ToFloat48(100.0L / count));
      for (int row = 0; row < 11 * count; ++row) {
        ctx.progress.AdvancePercent();
        expected +=
            "\b\b\b\b" +
            RealToStr(ProgressPeer::ProgressPercent(ctx.progress), 3, 0) + "%";
      }
    });
    EXPECT_EQ(expected, run.console) << count << " rows";
  }
}

}  // namespace
