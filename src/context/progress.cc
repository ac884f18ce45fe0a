#include "context/progress.h"

#include <cstdint>
#include <string>

#include "context/report_context.h"
#include "text/numbers.h"

void ShowSpinner(ReportContext& ctx) {
  static const char kFrames[4] = {'|', '/', '-', '\\'};
  ctx.SpinCount =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(ctx.SpinCount) + 1);
  const char frame[2] = {'\b', kFrames[((ctx.SpinCount % 4) + 4) % 4]};
  ctx.console.Write(std::string_view(frame, 2));
}

namespace {

// Percentages below this are rounded here, to at most three digits: for
// 0 <= v < 999.5, v + 0.5 is exact in a double (v has 40 significant
// bits), and its floor is v rounded half up to a whole number, as
// RealToStr rounds it.
constexpr double kQuickPercentLimit = 999.5;

}  // namespace

void AdvancePercent(ReportContext& ctx) {
  ctx.ProgressPercent = AddFloat48(ctx.ProgressPercent, ctx.ProgressStep);
  const double percent = ctx.ProgressPercent.value;
  if (percent >= 0 && percent < kQuickPercentLimit) {
    // "\b\b\b\b", three columns, "%": written once per planet row.
    const int whole = static_cast<int>(percent + 0.5);
    char text[8] = {'\b', '\b', '\b', '\b', ' ', ' ', ' ', '%'};
    text[6] = static_cast<char>('0' + whole % 10);
    if (whole >= 10) text[5] = static_cast<char>('0' + whole / 10 % 10);
    if (whole >= 100) text[4] = static_cast<char>('0' + whole / 100);
    ctx.console.Write(std::string_view(text, sizeof text));
    return;
  }
  std::string text = "\b\b\b\b";
  AppendRealToStr(text, ctx.ProgressPercent, 3, 0);
  text += '%';
  ctx.console.Write(text);
}
