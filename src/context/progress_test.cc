/*
 * Checks progress output byte for byte, backspaces included, so the expected texts hold what was
 * written and not what a terminal would end up showing. The table cases drive a Progress of their
 * own over string streams. The other tests use the Progress of the ReportContext that RunPart
 * hands to the lambda, then compare the console text kept in the returned run.
 */
#include "context/progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "context/console.h"
#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "text/numbers.h"

namespace {

TEST(ShowSpinner, FramesFollowTheCountFromAReset) {
  PartRun run = RunPart({}, [](ReportContext& ctx) {
    for (int i = 0; i < 5; ++i) ctx.Progress.ShowSpinner();
    EXPECT_EQ(5, ctx.Progress.SpinCount());
  });
  // The count rises before the frame is picked, so counts 1 to 5 give indexes 1, 2, 3, 0, 1, and
  // the fifth step checks the wrap.
  EXPECT_EQ("\b/\b-\b\\\b|\b/", run.console);
}

// Phases of a run, each in its pattern, from the start text to the end
// text: every finished line reads NAME... done (or the count).
struct PatternCase {
  const char* what;
  std::function<void(Progress&)> phases;
  std::string console;
};
const PatternCase kPatternCases[] = {
    {"spinner",
     [](Progress& p) {
       p.StartSpinner("Routes");
       p.ShowSpinner();
       p.ShowSpinner();
       p.EndSpinner();
     },
     "Routes...  \b/\b-\bdone.\n"},
    {"spinner without rows",
     [](Progress& p) {
       p.StartSpinner("Routes");
       // With no frame shown, the end text's backspace lands on the second blank after the dots.
       p.EndSpinner();
     },
     "Routes...  \bdone.\n"},
    {"a resumed spinner goes on counting, a started one counts anew",
     [](Progress& p) {
       p.StartSpinner("A");
       p.ShowSpinner();
       p.EndSpinner();
       p.ResumeSpinner("B");
       // A left the count at 1, so this step makes it 2 and shows "-".
       p.ShowSpinner();
       p.EndSpinner();
       p.StartSpinner("C");
       p.ShowSpinner();
       p.EndSpinner();
     },
     "A...  \b/\bdone.\nB...  \b-\bdone.\nC...  \b/\bdone.\n"},
    {"a reset between phases",
     [](Progress& p) {
       p.StartSpinner("A");
       p.ShowSpinner();
       p.EndSpinner();
       p.ResetSpinCount();
       p.ResumeSpinner("B");
       p.ShowSpinner();
       p.EndSpinner();
     },
     "A...  \b/\bdone.\nB...  \b/\bdone.\n"},
    {"count",
     [](Progress& p) {
       p.StartSpinner("Groups");
       for (int row = 0; row < 3; ++row) p.ShowSpinner();
       p.EndCount(p.SpinCount(), " groups found. Done.");
     },
     "Groups...  \b/\b-\b\\\b3 groups found. Done.\n"},
    {"percentage, twice from 0, the spinner counting anew",
     [](Progress& p) {
       p.StartSpinner("A");
       p.ShowSpinner();
       p.EndSpinner();
       // Set once for both phases: StartPercent zeroes the percentage but keeps the step.
       p.SetProgressStep(ToFloat48(50));
       for (const char* name : {"Checking map", "Planets"}) {
         p.StartPercent(name);
         p.AdvancePercent();
         p.AdvancePercent();
         p.EndPercent();
       }
       // Resuming does not reset the count, so the "/" below shows that StartPercent cleared the 1
       // left by A.
       p.ResumeSpinner("B");
       p.ShowSpinner();
       p.EndSpinner();
     },
     "A...  \b/\bdone.\n"
     "Checking map...  0%\b\b\b\b 50%\b\b\b\b100%\b\b\b\b done.\n"
     "Planets...  0%\b\b\b\b 50%\b\b\b\b100%\b\b\b\b done.\n"
     "B...  \b/\bdone.\n"},
};

TEST(Progress, EachPatternFinishesItsLine) {
  for (const PatternCase& c : kPatternCases) {
    std::ostringstream out, err;
    {
      Console console(out, err);
      Progress progress(console);
      c.phases(progress);
    }
    EXPECT_EQ(c.console, out.str()) << "case " << c.what;
  }
}

TEST(AdvancePercent, ThreePlanetsShow33Then67Then100) {
  PartRun run = RunPart({}, [](ReportContext& ctx) {
    // The sums, about 33.3, 66.7 and 100, are shown rounded; without StartPercent no name or "0%"
    // comes first.
    ctx.Progress.SetProgressStep(ToFloat48(100.0L / 3));
    for (int i = 0; i < 3; ++i) ctx.Progress.AdvancePercent();
  });
  EXPECT_EQ("\b\b\b\b 33%\b\b\b\b 67%\b\b\b\b100%", run.console);
}

TEST(AdvancePercent, AStepOfZeroStaysAtZero) {
  PartRun run =
      RunPart({}, [](ReportContext& ctx) { ctx.Progress.AdvancePercent(); });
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
      ctx.Progress.SetProgressStep(ToFloat48(100.0L / count));
      // Eleven times the list takes the sum to about 1100, past the 999.5 where AdvancePercent
      // leaves its own rounding for AppendRealToStr: with a count of 1, sums 100 to 900 go the
      // quick way, 1000 and 1100 the other.
      for (int row = 0; row < 11 * count; ++row) {
        ctx.Progress.AdvancePercent();
        expected +=
            "\b\b\b\b" +
            RealToStr(ProgressPeer::ProgressPercent(ctx.Progress), 3, 0) + "%";
      }
    });
    EXPECT_EQ(expected, run.console) << count << " rows";
  }
}

}  // namespace
