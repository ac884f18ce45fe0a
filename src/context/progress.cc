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

// Percentages below this are rounded here: for 0 <= v < 1000, v + 0.5 is
// exact in a double (v has 40 significant bits), and its floor is v rounded
// half up to a whole number, as AppendRealToStr rounds it.
constexpr double kQuickPercentLimit = 1000.0;

void AppendPercent(std::string& text, Float48 percent) {
  if (percent.value >= 0 && percent.value < kQuickPercentLimit) {
    AppendPadLeft(text, static_cast<std::int32_t>(percent.value + 0.5), 3, ' ');
  } else {
    AppendRealToStr(text, percent, 3, 0);
  }
}

}  // namespace

void AdvancePercent(ReportContext& ctx) {
  ctx.ProgressPercent =
      ToFloat48(static_cast<long double>(ctx.ProgressPercent.value) +
                ctx.ProgressStep.value);
  // Short enough to need no room beyond the string's own.
  std::string text = "\b\b\b\b";
  AppendPercent(text, ctx.ProgressPercent);
  text += '%';
  ctx.console.Write(text);
}
