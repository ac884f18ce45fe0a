#include "context/progress.h"

#include <gtest/gtest.h>

#include "context/report_context.h"
#include "section_fixture.h"

namespace {

TEST(ShowSpinner, FramesFollowTheCountFromAReset) {
  PartRun run = RunPart({}, [](ReportContext& ctx) {
    for (int i = 0; i < 5; ++i) ShowSpinner(ctx);
    EXPECT_EQ(5, ctx.SpinCount);
  });
  EXPECT_EQ("\b/\b-\b\\\b|\b/", run.console);
}

TEST(AdvancePercent, ThreePlanetsShow33Then67Then100) {
  PartRun run = RunPart({}, [](ReportContext& ctx) {
    ctx.ProgressStep = ToFloat48(100.0L / 3);
    for (int i = 0; i < 3; ++i) AdvancePercent(ctx);
  });
  EXPECT_EQ("\b\b\b\b 33%\b\b\b\b 67%\b\b\b\b100%", run.console);
}

TEST(AdvancePercent, AStepOfZeroStaysAtZero) {
  PartRun run = RunPart({}, [](ReportContext& ctx) { AdvancePercent(ctx); });
  EXPECT_EQ("\b\b\b\b  0%", run.console);
}

}  // namespace
